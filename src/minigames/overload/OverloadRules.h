#pragma once

#include <glm/vec3.hpp>

// The rules of the overload-passenger levels that need no scene: the straight step every mover
// takes, the rating of a bus sent away and the fillers of a bus that arrives with seats to spare.
namespace overload {

// One frame's move toward `target` at `speed` (world units a second) over `dt` seconds: a straight
// step of speed × dt, never past the target.
glm::vec3 StepToward(const glm::vec3& from, const glm::vec3& target, float speed, float dt);

// The effect a bus gets when it is sent away, in the order of the four effect templates.
enum class Rating { None = -1, Worst = 0, Good = 1, Excellent = 2, Insane = 3 };

// `taken` seats of `seats` (fillers included) when the finger lifted.
Rating RateBus(int seats, int taken);
const char* RatingName(Rating rating);

// Fillers the next bus brings: when it is the third bus (`buses_gone` 2) or the crowd is smaller
// than its seats, enough to leave exactly one free seat per waiting passenger; never negative.
int FillerCount(int buses_gone, int crowd, int seats);

}  // namespace overload
