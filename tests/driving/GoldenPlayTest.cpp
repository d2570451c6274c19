// Golden determinism of a whole level: Career level 0 played by the level bot hashes to the
// value stored in tests/golden, and to the same value each time it is played in one process
// (the two-process check runs the binary twice: Golden.cmake). Regenerate as
// tests/support/Golden.h says.
#include <gtest/gtest.h>

#include <sstream>

#include "bots/HashedPlay.h"
#include "support/Golden.h"
#include "support/HeadlessGame.h"

namespace {

// A fresh game, as the binary's --play makes one (a store of its own), played through.
HashedPlay PlayCareerZero() {
  HeadlessGame game;
  EXPECT_FALSE(game.engine().Boot().has_value());
  std::ostringstream steps;
  HashedPlay played = PlayHashed(game.engine(), GameMode::Career, 0, steps);
  EXPECT_EQ(played.result, 0) << steps.str();
  EXPECT_GE(played.steps, 6) << steps.str();
  return played;
}

TEST(GoldenDeterminism, CareerPlayHashesToItsStoredValueTwiceInOneProcess) {
  const HashedPlay first = PlayCareerZero();
  const HashedPlay second = PlayCareerZero();
  EXPECT_EQ(first.hash, second.hash) << "a second play in the same process drifted";
  EXPECT_TRUE(MatchesGolden("career_0_bot", first.hash));
}

}  // namespace
