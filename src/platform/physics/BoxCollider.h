#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // full edge lengths, local units, each above 0

  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
  std::optional<std::string> Problem() const override;
};

}  // namespace engine
