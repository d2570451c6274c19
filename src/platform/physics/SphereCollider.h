#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local units, above 0; the largest axis of the scale applies

  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
  std::optional<std::string> Problem() const override;
};

}  // namespace engine
