#include "platform/physics/SphereCollider.h"

#include <glm/common.hpp>

#include "platform/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(radius * glm::max(s.x, glm::max(s.y, s.z)));
}

}  // namespace engine
