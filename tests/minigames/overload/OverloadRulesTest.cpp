// The rules of the overload levels that need no scene: the straight step, the rating of a bus
// sent away and the fillers of an arriving bus.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "minigames/overload/OverloadRules.h"

namespace {

using overload::Rating;

TEST(OverloadMovement, StepsStraightBySpeedTimesFrameAndNeverOvershoots) {
  const glm::vec3 from(0, 0, 0), target(3, 0, 4);  // 5 away
  const glm::vec3 one = overload::StepToward(from, target, 15.0f, 1.0f / 60.0f);
  EXPECT_NEAR(glm::length(one - from), 0.25f, 1e-5f);
  EXPECT_NEAR(glm::dot(glm::normalize(one), glm::normalize(target)), 1.0f, 1e-5f);
  // A step longer than what is left lands on the target exactly.
  EXPECT_EQ(overload::StepToward(glm::vec3(2.9f, 0, 3.9f), target, 15.0f, 1.0f), target);
  EXPECT_EQ(overload::StepToward(target, target, 15.0f, 1.0f / 60.0f), target);
  EXPECT_EQ(overload::StepToward(from, target, 0.0f, 1.0f / 60.0f), from);
}

TEST(OverloadRating, TwentyFiveSeatBusByPassengersAboard) {
  struct Band {
    int from, to;
    Rating rating;
  };
  const Band bands[] = {{23, 25, Rating::Insane},
                        {16, 22, Rating::Excellent},
                        {9, 15, Rating::Good},
                        {1, 8, Rating::Worst},
                        {0, 0, Rating::None}};
  for (const Band& band : bands) {
    for (int aboard = band.from; aboard <= band.to; ++aboard) {
      EXPECT_EQ(overload::RateBus(25, aboard), band.rating) << aboard << " aboard";
    }
  }
}

TEST(OverloadRating, SmallBusSentAwayEmptyRatesGood) {
  EXPECT_EQ(overload::RateBus(12, 0), Rating::Good);  // 12 - 17 < 0
  EXPECT_EQ(overload::RateBus(12, 10), Rating::Insane);
  EXPECT_EQ(overload::RateBus(20, 0), Rating::None);
  EXPECT_STREQ(overload::RatingName(Rating::Excellent), "excellent");
}

TEST(OverloadFillers, OnlyTheThirdBusOrASmallCrowdGetsThem) {
  struct Case {
    int buses_gone, crowd, seats, fillers;
  };
  const Case cases[] = {
      {1, 30, 12, 0},  // second bus, crowd larger than its seats
      {1, 5, 12, 7},   // second bus, a crowd smaller than its seats
      {2, 8, 12, 4},   // third bus: one free seat per passenger left
      {2, 12, 12, 0},  // exactly full
      {2, 15, 12, 0},  // more left than seats: none, never negative
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overload::FillerCount(c.buses_gone, c.crowd, c.seats), c.fillers)
        << c.buses_gone << " gone, " << c.crowd << " waiting, " << c.seats << " seats";
  }
}

}  // namespace
