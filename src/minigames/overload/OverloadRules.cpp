/*
 * Pure functions of their arguments, with no scene or stored state, so the same inputs give the
 * same result.
 */
#include "minigames/overload/OverloadRules.h"

#include <glm/geometric.hpp>

namespace overload {

glm::vec3 StepToward(const glm::vec3& from, const glm::vec3& target, float speed, float dt) {
  const glm::vec3 gap = target - from;
  const float distance = glm::length(gap);
  const float step = speed * dt;
  // Returning the target itself makes arrival exact: at speed 5 and dt 0.02 the step is 0.1, so a
  // gap of 0.05 ends on the target.
  if (distance <= step || distance <= 0.0f) return target;
  return from + gap * (step / distance);
}

// For 40 seats, 38 or more is Insane, 31 to 37 Excellent, 24 to 30 Good and 1 to 23 Worst.
Rating RateBus(int seats, int taken) {
  // First rule that holds; a small bus can rate "good" with nobody aboard (12 - 17 < 0).
  if (taken > seats - 3) return Rating::Insane;
  if (taken > seats - 10) return Rating::Excellent;
  if (taken > seats - 17) return Rating::Good;
  if (taken > 0) return Rating::Worst;
  return Rating::None;
}

const char* RatingName(Rating rating) {
  switch (rating) {
    case Rating::Worst:
      return "worst";
    case Rating::Good:
      return "good";
    case Rating::Excellent:
      return "excellent";
    case Rating::Insane:
      return "insane";
    case Rating::None:
      break;
  }
  return "none";
}

// For 40 seats, a crowd of 25 gives 15 fillers and a crowd of 60 gives none.
int FillerCount(int buses_gone, int crowd, int seats) {
  if (buses_gone != 2 && crowd >= seats) return 0;
  return seats > crowd ? seats - crowd : 0;
}

}  // namespace overload
