// The bot plays every short level to its finish with the bus's own controls: all nine one after
// another in one visit of the fun scene, and each from a fresh scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bots/FunLevelBot.h"
#include "core/CoinAmounts.h"
#include "funmode/FunSceneManager.h"
#include "platform/vehicle/VehicleController.h"
#include "support/HeadlessGame.h"

namespace {

const std::vector<std::string> kLevels = {"ch1", "ch2", "ch3", "g1", "g2",
                                          "g3",  "st1", "st2", "st3"};

// Game seconds, from the level's button to free driving again: the start (3 s), the drive and
// the finish (8.1 s).
double GameSecondsOf(const std::string& transcript) {
  const size_t last = transcript.rfind("] free driving");
  const size_t open = transcript.rfind('[', last);
  return std::stod(transcript.substr(open + 1));
}

}  // namespace

class FunBot : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(game_.engine().Boot().has_value());
    game_.Ok("advance 3");
    game_.Ok("pref-set FirstLaunch int 0");
  }
  HeadlessGame game_;
};

TEST_F(FunBot, PlaysAllNineLevelsOneAfterAnotherInOneVisit) {
  std::ostringstream out;
  const int code = FunLevelBot(game_.engine(), out).Play(kLevels);
  ASSERT_EQ(code, 0) << out.str();
  const std::string transcript = out.str();
  for (const std::string& level : kLevels) {
    EXPECT_NE(transcript.find("level " + level), std::string::npos) << level;
  }
  // Each tier twice (checkpoints and gifts), the stunt three times.
  const int* tiers = coin_amounts::kFunTierCoins;
  const int coins = 2 * (tiers[0] + tiers[1] + tiers[2]) + 3 * coin_amounts::kStuntCoins;
  EXPECT_EQ(game_.Ok("pref Coin"), "ok " + std::to_string(coins));
  EXPECT_LT(GameSecondsOf(transcript), 9 * 75.0) << transcript;
}

class FunBotLevel : public FunBot, public testing::WithParamInterface<std::string> {};

// A fair time: about 3.5 s a pick-up or 20 s for a jump, plus the start and the finish.
TEST_P(FunBotLevel, PlaysTheLevelFromAFreshScene) {
  std::ostringstream out;
  ASSERT_EQ(FunLevelBot(game_.engine(), out).Play({GetParam()}), 0) << out.str();
  const std::string transcript = out.str();
  const char kind = GetParam()[0];
  const int tier = GetParam().back() - '0';
  const int pick_ups = tier == 1 ? 5 : tier == 2 ? 10 : 20;
  const double limit = kind == 's' ? 40.0 : 15.0 + 5.0 * pick_ups;
  EXPECT_LT(GameSecondsOf(transcript), limit) << transcript;
  if (kind != 's') {
    EXPECT_NE(transcript.find("pick-up " + std::to_string(pick_ups)), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, FunBotLevel, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<std::string>& level) {
                           return level.param;
                         });

// A poor jump misses: held to a crawl, or driven at an angle, the bus never touches the target.
TEST_F(FunBot, APoorJumpMissesTheStuntTarget) {
  struct Case {
    std::string level;
    float topSpeed;  // km/h
    float steer;     // held from the start
  };
  for (const Case& poor : {Case{"st1", 15.0f, 0.0f}, Case{"st2", 18.0f, 0.0f},
                           Case{"st3", 20.0f, 0.0f}, Case{"st2", 33.0f, 0.08f}}) {
    SCOPED_TRACE(poor.level + " at " + std::to_string(poor.topSpeed));
    game_.Ok("pref-set Coin int 0");
    game_.Ok("pref-set SelectedMode int 8");
    game_.Ok("load Fun");
    game_.Ok("frames 2");
    game_.Run("ads finish");  // a full-screen ad on screen is watched first
    game_.Ok("press FunSceneManager.StartBtn");
    game_.PlayClosingAds(2);  // a full-screen ad on screen is watched first
    game_.Ok("press ShortLevels.LvlStart " + poor.level);
    game_.Ok("advance 3.1");
    FunSceneManager::instance->BusController()->maxspeed = poor.topSpeed;
    game_.Ok("steer " + std::to_string(poor.steer));
    game_.Ok("key accelerate down");
    game_.Ok("advance 30");
    game_.Ok("key accelerate up");
    game_.Ok("steer 0");
    EXPECT_EQ(game_.Ok("pref Coin"), "ok 0");
  }
}
