/*
 * Samples the passengers on show after each step for five seconds after one drop-off call, and
 * keeps the first and last sighting of each by object id. The spacing, time on show and distance
 * walked are worked out from those sightings.
 */
#include <glm/geometric.hpp>
#include <map>

#include "driving/StopScene.h"

namespace {

using DropOff = StopScene;

struct Seen {
  double first = -1, last = -1;
  glm::vec3 first_position{0.0f}, last_position{0.0f};
};

TEST_F(DropOff, TwoPassengersStepOutOneSecondApartAndLastTwoSecondsEach) {
  stop2_->SetActive(true);
  Steps(1);
  ASSERT_EQ(BusStop::instance, stop2_->GetComponent<BusStop>());
  const glm::vec3 door = door_->transform().position();
  BusStop::instance->DropAtBusStop();
  Mark();
  std::map<uint64_t, Seen> seen;
  while (Since() < 5) {
    for (DropOffPassenger* person : OnShow<DropOffPassenger>()) {
      Seen& entry = seen[person->gameObject().id()];
      // The negative start value marks a passenger not sighted before, so its first time and
      // position are set once.
      if (entry.first < 0) {
        entry.first = Since();
        entry.first_position = person->transform().position();
      }
      entry.last = Since();
      entry.last_position = person->transform().position();
    }
    Steps(1);
  }
  ASSERT_EQ(seen.size(), 2u);
  // The map sorts by id, so the difference is +1.0 when the earlier passenger has the smaller id.
  const Seen& first = seen.begin()->second;
  const Seen& second = std::next(seen.begin())->second;
  EXPECT_NEAR(second.first - first.first, 1.0, kSlack);
  const glm::vec3 target = drop_off_point_->transform().position();
  for (const Seen& person : {first, second}) {
    EXPECT_NEAR(person.last - person.first, 2.0, kSlack);
    EXPECT_LT(glm::length(person.first_position - door), 0.1f) << "cloned at the door";
    const float walked =
        glm::length(person.first_position - target) - glm::length(person.last_position - target);
    EXPECT_NEAR(walked, 3.0f, 0.1f) << "1.5 units a second toward the drop-off point";
  }
}

}  // namespace
