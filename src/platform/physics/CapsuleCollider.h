#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A cylinder with round ends along one local axis.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // local units, above 0
  float height = 2.0f;  // end to end, round ends included; less than 2 * radius makes a sphere
  int direction = 1;    // the axis: 0 X, 1 Y, 2 Z

  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
  std::optional<std::string> Problem() const override;
};

}  // namespace engine
