/*
 * Turns a capsule's radius, full height and axis into the matching Bullet shape, and reports
 * values that cannot make one.
 */
#include "platform/physics/CapsuleCollider.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/common.hpp>

#include "platform/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  const int axis = std::clamp(direction, 0, 2);
  // The radius scales with the larger of the two other axes.
  const float across = axis == 0   ? std::max(s.y, s.z)
                       : axis == 1 ? std::max(s.x, s.z)
                                   : std::max(s.x, s.y);
  // With radius 0.5, height 2, axis 1 and scale (1, 3, 2), r is 0.5 * 2 = 1 and the straight part
  // is 6 - 2 = 4. When the round ends alone reach the height, it stops at 0 and leaves a sphere.
  const float r = radius * across;
  // Bullet's height is the straight part between the two round ends.
  const float straight = std::max(height * s[axis] - 2.0f * r, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  return std::make_unique<btCapsuleShape>(r, straight);
}

std::optional<std::string> CapsuleCollider::Problem() const {
  // The negated comparison also rejects NaN.
  if (!(radius > 0.0f)) {
    return fmt::format("field \"radius\": expected a length above 0, got {}", radius);
  }
  if (!(height >= 0.0f)) {
    return fmt::format("field \"height\": expected a length of 0 or more, got {}", height);
  }
  if (direction < 0 || direction > 2) {
    return fmt::format("field \"direction\": expected 0 (X), 1 (Y) or 2 (Z), got {}", direction);
  }
  return std::nullopt;
}

}  // namespace engine
