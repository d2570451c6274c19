#include "platform/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "platform/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
  return std::make_unique<btBoxShape>(ToBullet(glm::abs(size * scale) * 0.5f));
}

}  // namespace engine
