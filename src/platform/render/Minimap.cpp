#include "platform/render/Minimap.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Transform.h"

namespace engine {

void Minimap::LateUpdate() {
  const GameObject* followed = Resolve(target);
  if (!followed) return;
  const Transform& t = followed->transform();
  transform().SetPosition(t.position() + glm::vec3(0, height, 0));
  float yaw = 0;
  if (rotateWithTarget) {
    const glm::vec3 forward = t.forward();
    yaw = glm::degrees(std::atan2(forward.x, forward.z));
  }
  // Pitch 90 degrees down, then turn with the target so its heading points up the map.
  transform().SetRotation(QuatFromEulerDegrees({90, yaw, 0}));
}

}  // namespace engine
