// Every level of the city, and the race, played by the level bot from scene start to the win
// menu, each within a time a player would call fair for its route.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bots/LevelBot.h"
#include "core/PrefKeys.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "support/HeadlessGame.h"

namespace {

struct LevelRun {
  GameMode mode;
  int level;
  double fair_seconds;  // game time from the scene load to the win menu
  int level_pay;        // coins the level itself pays, before any picked up on the road
};

std::string Name(const testing::TestParamInfo<LevelRun>& info) {
  static const char* const names[] = {"",        "Career",   "Parking", "Offroad", "Multiplayer",
                                      "Highway", "FreeDrive"};
  return names[static_cast<int>(info.param.mode)] + std::to_string(info.param.level);
}

std::vector<LevelRun> EveryRun() {
  std::vector<LevelRun> runs;
  // Career routes run to 1.5 km with two stops of 11 s; the highway's to 1.4 km; parking is a
  // short way into a bay.
  for (int level = 0; level < 15; ++level) {
    runs.push_back({GameMode::Career, level, 240, 1000 * (level + 1)});
    runs.push_back({GameMode::Parking, level, 45, 1000 * (level + 1)});
    runs.push_back({GameMode::Highway, level, 210, 1000 * (level + 1)});
  }
  runs.push_back({GameMode::Multiplayer, 0, 90, 3000});  // before the opponent, about 80 s
  runs.push_back({GameMode::FreeDrive, 0, 60, 1000});
  return runs;
}

class AllLevels : public testing::TestWithParam<LevelRun> {};

TEST_P(AllLevels, TheBotWinsInFairTime) {
  const LevelRun run = GetParam();
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("advance 3");  // consent and the ad network have answered
  std::ostringstream steps;
  const double start = game.engine().clock().time();
  const int coins = prefs::Read(game.engine().prefs(), prefs::Coins);
  engine::log::ClearRecent();
  ASSERT_EQ(LevelBot(game.engine(), steps).Play(run.mode, run.level), 0) << steps.str();
  // Every mesh the level needs was ready at scene start: no playing frame built one.
  for (const std::string& line : engine::log::Recent()) {
    EXPECT_EQ(line.find("navmesh no scene start prepared"), std::string::npos) << line;
  }
  EXPECT_LE(game.engine().clock().time() - start, run.fair_seconds) << steps.str();
  // Coins on the road pay 5 each; the rest is the level's own pay.
  const int won = prefs::Read(game.engine().prefs(), prefs::Coins) - coins;
  EXPECT_GE(won, run.level_pay);
  EXPECT_EQ((won - run.level_pay) % 5, 0) << won;
}

INSTANTIATE_TEST_SUITE_P(City, AllLevels, testing::ValuesIn(EveryRun()), Name);

}  // namespace
