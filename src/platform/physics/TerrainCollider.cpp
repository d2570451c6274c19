/*
 * Turns a grid of height samples into a Bullet height-field that carries its own copy of them.
 * Problem() vets the grid; ShapeOffset() falls back to zero when that fails, while MakeShape()
 * runs no check and needs valid fields.
 */
#include "platform/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/physics/BulletMath.h"

namespace engine {
namespace {

struct HeightData {
  std::vector<float> heights;
};

// Bases are built in order: the heights exist before Bullet points at them.
class OwnedTerrainShape : private HeightData, public btHeightfieldTerrainShape {
 public:
  // Bullet keeps only the pointer it is given, so the samples must live as long as the shape.
  OwnedTerrainShape(int columns, int rows, const std::vector<float>& samples, float low, float high)
      : HeightData{samples},
        btHeightfieldTerrainShape(columns, rows, heights.data(), low, high, 1, false) {}
};

}  // namespace

std::unique_ptr<btCollisionShape> TerrainCollider::MakeShape(const glm::vec3& scale) const {
  // Needs at least one height, as both iterators are dereferenced.
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  auto shape = std::make_unique<OwnedTerrainShape>(columns, rows, heights, *low, *high);
  const glm::vec3 s = glm::abs(scale);
  // The grid is built with cells one unit wide, so cellSize enters here, on x and z only.
  shape->setLocalScaling(btVector3(s.x * cellSize, s.y, s.z * cellSize));
  return shape;
}

glm::vec3 TerrainCollider::ShapeOffset() const {
  // Bullet centres a height-field on the middle of its bounds, heights included.
  if (Problem()) return glm::vec3(0.0f);
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  // 5 columns with cellSize 2 span 4 cells, so x is 4; heights from 1 to 7 put y at 4.
  return glm::vec3((columns - 1) * cellSize * 0.5f, (*low + *high) * 0.5f,
                   (rows - 1) * cellSize * 0.5f);
}

std::optional<std::string> TerrainCollider::Problem() const {
  if (columns < 2 || rows < 2) {
    return fmt::format("fields \"columns\" and \"rows\": expected at least 2 each, got {} and {}",
                       columns, rows);
  }
  // Negated so that NaN fails too, as in the height test below.
  if (!(cellSize >= kMinCellSize && cellSize <= kMaxCellSize)) {
    return fmt::format("field \"cellSize\": expected a length from {} to {}, got {}", kMinCellSize,
                       kMaxCellSize, cellSize);
  }
  // Widened before multiplying, so a large grid cannot overflow int; negative counts have already
  // returned.
  const size_t expected = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  if (heights.size() != expected) {
    return fmt::format("field \"heights\": expected columns × rows = {} numbers, got {}", expected,
                       heights.size());
  }
  const auto wild = std::find_if(heights.begin(), heights.end(),
                                 [](float h) { return !(std::fabs(h) <= kMaxHeight); });
  if (wild != heights.end()) {
    return fmt::format("field \"heights\": expected numbers from -{} to {}, got {} at {}",
                       kMaxHeight, kMaxHeight, *wild, wild - heights.begin());
  }
  return std::nullopt;
}

}  // namespace engine
