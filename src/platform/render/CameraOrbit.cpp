/*
 * Moves its object along a circle around the target in the late update, then turns it towards a
 * point above the target's origin.
 */
#include "platform/render/CameraOrbit.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace engine {

void CameraOrbit::LateUpdate() {
  // Runs before the target is resolved, so the yaw keeps turning without one.
  yaw = std::fmod(yaw + speed * static_cast<float>(time().deltaTime()), 360.0f);
  const GameObject* followed = Resolve(target);
  if (!followed) return;
  const glm::vec3 centre = followed->transform().position();
  const float radians = glm::radians(yaw);
  const glm::vec3 eye =
      centre + glm::vec3(std::sin(radians) * distance, height, std::cos(radians) * distance);
  const glm::vec3 look = centre + glm::vec3(0, lookHeight, 0) - eye;
  const float flat = std::sqrt(look.x * look.x + look.z * look.z);
  const float heading = glm::degrees(std::atan2(look.x, look.z));
  // Positive pitch looks down: at the default distance and heights, look.y is -2 and flat is 8,
  // about 14 degrees.
  const float pitch = glm::degrees(std::atan2(-look.y, flat));
  transform().SetPosition(eye);
  transform().SetRotation(QuatFromEulerDegrees({pitch, heading, 0}));
}

}  // namespace engine
