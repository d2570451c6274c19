/*
 * Makes the collider's Bullet sphere and reports an unusable radius.
 */
#include "platform/physics/SphereCollider.h"

#include <fmt/format.h>

#include <glm/common.hpp>

#include "platform/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
  // Mirrored axes count by size: radius 0.5 at scale (-3, 1, 2) gives 1.5.
  const glm::vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(radius * glm::max(s.x, glm::max(s.y, s.z)));
}

std::optional<std::string> SphereCollider::Problem() const {
  // NaN fails this test too.
  if (radius > 0.0f) return std::nullopt;
  return fmt::format("field \"radius\": expected a length above 0, got {}", radius);
}

}  // namespace engine
