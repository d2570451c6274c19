#pragma once

#include <iosfwd>
#include <string>

#include "bots/BotHarness.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Plays an offroad level headless, as a player would: loads the scene for the level (or free
// mode), sits out the opening, starts the engine and lets the autopilot drive the bus's own
// controls along the trail to the level's goal. On the way it pays each toll plaza and refills
// an empty tank with coins while the balance allows and by a watched video when it does not,
// opens the door in a pick-up zone and waits for the win panel. In free mode it drives a fixed
// stretch of the trail. Each step goes to `out` with its game time.
class OffroadLevelBot {
 public:
  OffroadLevelBot(engine::Engine& game, std::ostream& out) : game_(game), harness_(game, out) {}

  static constexpr int kFreeMode = -1;

  // 0 when the level was won (free mode: the drive's end reached), 1 otherwise.
  int Play(int level);

 private:
  bool Open(int level);
  bool Drive(int level);
  bool Goal(int level, engine::GameObject*& goal);
  bool PayStops();
  bool Pay(const char* what, const char* coins_op, const char* video_op);
  bool AwaitWin();
  bool Done(int level) const;
  void Frame();

  engine::Engine& game_;
  bots::BotHarness harness_;
  bool door_opened_ = false;
};
