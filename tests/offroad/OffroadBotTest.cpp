// The bot plays every offroad level and the free drive to its result, each from a fresh game:
// the opening, the drive along the trail with its tolls and refills, the ending, the win panel.
// Even levels start broke (tolls and refills by video), odd ones rich (paid with coins).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>

#include "bots/OffroadLevelBot.h"
#include "core/CoinAmounts.h"
#include "platform/time/Clock.h"
#include "support/HeadlessGame.h"

namespace {

struct LevelCase {
  int level;     // OffroadLevelBot::kFreeMode for the free drive
  int metres;    // the stretch of trail
  int tolls;     // plazas on the way
  bool refills;  // the default tank runs dry on the way
};

std::string Name(const testing::TestParamInfo<LevelCase>& info) {
  return info.param.level < 0 ? "Free" : fmt::format("Level{}", info.param.level);
}

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

class OffroadBot : public testing::TestWithParam<LevelCase> {};

}  // namespace

TEST_P(OffroadBot, PlaysTheLevelToItsResultInFairTime) {
  const LevelCase c = GetParam();
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("advance 3");
  game.Ok("pref-set FirstLaunch int 0");
  const bool rich = c.level % 2 != 0;
  game.Ok(fmt::format("pref-set Coins int {}", rich ? 20000 : 0));
  std::ostringstream log;
  const double start = game.engine().clock().time();
  EXPECT_EQ(OffroadLevelBot(game.engine(), log).Play(c.level), 0) << log.str();
  // A fair time: the opening, 5 m/s along the trail, the stops, the ending.
  const double fair = 20.0 + c.metres / 5.0 + 10.0 * c.tolls + 15.0;
  EXPECT_LT(game.engine().clock().time() - start, fair) << log.str();
  const std::string way =
      rich ? fmt::format("paid with {} coins", coin_amounts::kStopPrice) : "paid by a video";
  EXPECT_EQ(Count(log.str(), "toll plaza " + way), c.tolls) << log.str();
  EXPECT_EQ(Count(log.str(), "refill ") > 0, c.refills) << log.str();
  if (c.refills) {
    EXPECT_EQ(Count(log.str(), "refill "), Count(log.str(), "refill " + way)) << log.str();
  }
  if (c.level >= 0) {
    EXPECT_NE(log.str().find("win panel"), std::string::npos) << log.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, OffroadBot,
                         testing::Values(LevelCase{0, 300, 0, false}, LevelCase{1, 350, 0, false},
                                         LevelCase{2, 400, 0, false}, LevelCase{3, 450, 1, false},
                                         LevelCase{4, 500, 0, false}, LevelCase{5, 550, 1, false},
                                         LevelCase{6, 700, 0, false}, LevelCase{7, 800, 1, false},
                                         LevelCase{8, 850, 0, false}, LevelCase{9, 900, 1, false},
                                         LevelCase{10, 1100, 0, false},
                                         LevelCase{11, 1000, 2, true}, LevelCase{12, 2000, 0, true},
                                         LevelCase{13, 1850, 1, true}, LevelCase{14, 2000, 0, true},
                                         LevelCase{OffroadLevelBot::kFreeMode, 300, 0, false}),
                         Name);
