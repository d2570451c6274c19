/*
 * Turns the height grid of a TerrainCollider into a coloured triangle mesh and caches it.
 * BuiltMesh checks the collider, then BuildTerrain makes one vertex per sample and two triangles
 * per grid cell. Heights and paint are both read row after row, at z * columns + x, so the two
 * line up.
 */
#include "platform/render/TerrainRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/physics/TerrainCollider.h"
#include "platform/render/MeshData.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

// The grid starts at terrain.center, where sample (0, 0) lies, and extends along x and z from
// there.
glm::vec3 SampleAt(const TerrainCollider& terrain, int x, int z) {
  return glm::vec3(x * terrain.cellSize, terrain.heights[z * terrain.columns + x],
                   z * terrain.cellSize) +
         terrain.center;
}

// Takes the slope from the neighbours on both sides, which are two cells apart. With 1 m cells and
// ground rising 1 m per cell along x, dx is 2 and the normal is (-2, 2, 0) normalised, leaning
// back against the slope. Clamping keeps lookups at the border inside the grid.
glm::vec3 NormalAt(const TerrainCollider& terrain, int x, int z) {
  auto height = [&](int sx, int sz) {
    sx = std::clamp(sx, 0, terrain.columns - 1);
    sz = std::clamp(sz, 0, terrain.rows - 1);
    return terrain.heights[sz * terrain.columns + sx];
  };
  const float dx = height(x + 1, z) - height(x - 1, z);
  const float dz = height(x, z + 1) - height(x, z - 1);
  return glm::normalize(glm::vec3(-dx, 2.0f * terrain.cellSize, -dz));
}

MeshData BuildTerrain(const TerrainCollider& terrain, const std::vector<glm::vec3>& palette,
                      const std::vector<int>& paint) {
  MeshData data;
  const int columns = terrain.columns, rows = terrain.rows;
  data.vertices.reserve(static_cast<size_t>(columns) * rows);
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < columns; ++x) {
      const size_t i = static_cast<size_t>(z) * columns + x;
      int entry = i < paint.size() ? paint[i] : 0;
      // Missing or out-of-range paint falls back to entry 0, and an empty palette gives white.
      if (entry < 0 || entry >= static_cast<int>(palette.size())) entry = 0;
      const glm::vec3 rgb = palette.empty() ? glm::vec3(1.0f) : palette[entry];
      data.vertices.push_back({SampleAt(terrain, x, z), NormalAt(terrain, x, z),
                               glm::vec4(rgb, 1.0f), glm::vec2(x, z)});
    }
  }
  data.indices.reserve(static_cast<size_t>(columns - 1) * (rows - 1) * 6);
  for (int z = 0; z + 1 < rows; ++z) {
    for (int x = 0; x + 1 < columns; ++x) {
      // In a grid 3 columns wide the first cell has corners 0, 1, 3, 4 and yields triangles 0, 3,
      // 1 and 1, 3, 4.
      const uint32_t a = z * columns + x, b = a + 1, c = a + columns, d = c + 1;
      // Counter-clockwise seen from above (+y).
      data.indices.insert(data.indices.end(), {a, c, b, b, c, d});
    }
  }
  return data;
}

}  // namespace

const Mesh* TerrainRenderer::BuiltMesh() {
  const auto* terrain = gameObject().GetComponent<TerrainCollider>();
  // Must come before any use of the heights, as the builder indexes them without checks.
  if (!terrain || terrain->Problem()) return nullptr;
  const size_t samples = terrain->heights.size();
  if (!mesh_ || built_samples_ != samples) {
    mesh_ = std::make_shared<Mesh>(MakeMesh(BuildTerrain(*terrain, palette, paint)));
    built_samples_ = samples;
  }
  // The component keeps ownership; a later rebuild replaces the mesh behind this pointer.
  return mesh_.get();
}

}  // namespace engine
