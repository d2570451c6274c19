#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// A static height-field (the offroad hills): `columns` × `rows` heights on a square grid in the
// object's XZ plane, its first sample at the object's origin (plus `center`) and the rest along
// +X, then +Z. Never part of a body.
class TerrainCollider : public Collider {
 public:
  // Sound grids lie within these: finer cells than a centimetre, or wider than a kilometre, make
  // no ground a wheel can follow; heights past ten kilometres leave a float no precision at the
  // scale of a bus.
  static constexpr float kMinCellSize = 0.01f;
  static constexpr float kMaxCellSize = 1000.0f;
  static constexpr float kMaxHeight = 10000.0f;

  int columns = 2;             // samples along X, at least 2
  int rows = 2;                // samples along Z, at least 2
  float cellSize = 1.0f;       // local units between neighbouring samples
  std::vector<float> heights;  // local units, row after row: heights[z * columns + x]

  std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
  std::optional<std::string> Problem() const override;
  bool Concave() const override { return true; }
  glm::vec3 ShapeOffset() const override;
};

}  // namespace engine
