#include <gtest/gtest.h>

#include <random>

#include "platform/time/Random.h"

namespace engine {
namespace {

// Every build (desktop, browser) draws the same numbers: the mapping from the generator is the
// game's own. It is the one the desktop's standard library made before, so recorded runs (the
// golden state hashes) play as they did: checked against that library on this machine.
TEST(RandomTest, DrawsAreTheOnesTheDesktopLibraryMade) {
  for (const uint32_t seed : {1u, 20261222u, 0xdeadbeefu}) {
    SeedRandom(seed);
    std::mt19937 reference(seed);
    for (const auto& [min, max] : {std::pair{0, 3}, {7, 11}, {-5, 5}, {0, 1000003}, {0, 2}}) {
      for (int draw = 0; draw < 200; ++draw) {
        ASSERT_EQ(RandomRange(min, max),
                  std::uniform_int_distribution<int>(min, max - 1)(reference))
            << "seed " << seed << " range " << min << ".." << max << " draw " << draw;
        ASSERT_EQ(RandomValue(), std::uniform_real_distribution<float>(0.0f, 1.0f)(reference));
      }
    }
  }
}

TEST(RandomTest, RangesHoldTheirBounds) {
  SeedRandom(7);
  EXPECT_EQ(RandomRange(4, 4), 4);  // an empty range answers its minimum
  EXPECT_EQ(RandomRange(4, 1), 4);
  for (int draw = 0; draw < 10000; ++draw) {
    const int whole = RandomRange(-2, 3);
    EXPECT_GE(whole, -2);
    EXPECT_LT(whole, 3);
    const float unit = RandomValue();
    EXPECT_GE(unit, 0.0f);
    EXPECT_LT(unit, 1.0f);
  }
  const int wide = RandomRange(-2147483647 - 1, 2147483647);
  EXPECT_LT(wide, 2147483647);
}

}  // namespace
}  // namespace engine
