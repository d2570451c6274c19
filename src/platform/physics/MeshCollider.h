#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// A static triangle mesh (kerbs, ramps, buildings), or a trigger of that shape. Never part of a
// body: a Rigidbody on the object leaves it in place.
class MeshCollider : public Collider {
 public:
  std::vector<glm::vec3> vertices;  // local units
  std::vector<int> triangles;       // three vertex indices per triangle

  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
  std::optional<std::string> Problem() const override;
  bool Concave() const override { return true; }
};

}  // namespace engine
