#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

// Angles for what feeds the simulation, computed bit for bit alike by every build. The C
// library's atan2, atan, hypot, sin and cos differ by an ulp here and there between the
// desktop's and the browser's; + - * / and sqrt are exact in both, and these use nothing else.
// Errors stay below 1e-6 rad, well under what a heading or a steering angle needs.
namespace engine::portable {

// atan2(y, x) in radians, (-pi, pi]; 0 for (0, 0).
float Atan2(float y, float x);
float Atan(float x);
// sin and cos of an angle of at most pi/2 in size (a turn step), as (sin, cos).
glm::vec2 SinCosSmall(float radians);
// The turn about the vertical axis that faces +Z along `heading` (x, z: any length but zero).
glm::quat YawFacing(glm::vec2 heading);

}  // namespace engine::portable
