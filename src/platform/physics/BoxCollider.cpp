/*
 * Builds Bullet's box from a collider's edge lengths and checks those lengths.
 */
#include "platform/physics/BoxCollider.h"

#include <fmt/format.h>

#include <glm/common.hpp>

#include "platform/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
  // Bullet takes half extents, and abs keeps a mirrored scale positive: size 2 at scale -3 gives
  // 3.
  return std::make_unique<btBoxShape>(ToBullet(glm::abs(size * scale) * 0.5f));
}

std::optional<std::string> BoxCollider::Problem() const {
  if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) return std::nullopt;
  return fmt::format("field \"size\": expected three edge lengths above 0, got [{}, {}, {}]",
                     size.x, size.y, size.z);
}

}  // namespace engine
