#pragma once

#include <optional>
#include <string>

// The nine short levels of the fun scene and what a run pays. Level names are the arguments the
// level buttons pass; code names a level only through this table.
namespace fun {

enum class LevelKind { Checkpoint, GiftBox, Stunt };

struct LevelName {
  const char* name;
  LevelKind kind;
  int number;  // 1..3: which of the kind's three levels, and the run's goal tier
};

inline constexpr LevelName kLevels[] = {
    {"ch1", LevelKind::Checkpoint, 1}, {"ch2", LevelKind::Checkpoint, 2},
    {"ch3", LevelKind::Checkpoint, 3}, {"g1", LevelKind::GiftBox, 1},
    {"g2", LevelKind::GiftBox, 2},     {"g3", LevelKind::GiftBox, 3},
    {"st1", LevelKind::Stunt, 1},      {"st2", LevelKind::Stunt, 2},
    {"st3", LevelKind::Stunt, 3}};
inline constexpr const char* kVideo = "Video";  // the rewarded-video button's name

std::optional<LevelName> FindLevel(const std::string& name);

// A run's goal by tier (`LvlCount` 1..3): the pick-ups that finish it and the coins it adds to
// "Coin". Any other tier has no goal: its pick-ups are not counted.
struct Goal {
  int pickUps;
  int coins;
};
std::optional<Goal> GoalOfTier(int tier);

inline constexpr float kStuntTopSpeed = 33.0f;   // km/h while a stunt level runs
inline constexpr float kNormalTopSpeed = 75.0f;  // km/h once any level has finished
inline constexpr float kBrakeDrag = 0.8f;        // the brake button's linear drag

}  // namespace fun
