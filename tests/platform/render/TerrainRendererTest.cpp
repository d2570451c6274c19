// The terrain's mesh is its collider's height field: one vertex per sample at the sample's
// height, painted from the palette, lit by the slope, and nothing at all for a damaged grid.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../TestWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/MeshData.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/scene/GameObject.h"

namespace {

struct Hills : TestWorld {
  engine::TerrainCollider* collider = nullptr;
  engine::TerrainRenderer* renderer = nullptr;

  Hills() {
    engine::GameObject& object = world.CreateObject("Terrain");
    collider = &object.AddComponent<engine::TerrainCollider>();
    collider->columns = 3;
    collider->rows = 2;
    collider->cellSize = 4.0f;
    collider->heights = {0, 1, 2, 0, 5, 2};  // a bump in the middle of the far row
    renderer = &object.AddComponent<engine::TerrainRenderer>();
    renderer->palette = {{0, 1, 0}, {0.5f, 0.4f, 0.3f}};
    renderer->paint = {0, 1, 0, 0, 1, 7};  // 7 is no entry: the first colour
  }
};

}  // namespace

TEST(TerrainRenderer, DrawsTheCollidersSamplesPaintedFromThePalette) {
  Hills hills;
  const engine::Mesh* mesh = hills.renderer->BuiltMesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->data.vertices.size(), 6u);
  EXPECT_EQ(mesh->data.triangleCount(), 4u);  // two quads
  const auto& v = mesh->data.vertices;
  EXPECT_EQ(v[4].position, glm::vec3(4, 5, 4));  // column 1 of row 1
  EXPECT_EQ(v[1].color, glm::vec4(0.5f, 0.4f, 0.3f, 1));
  EXPECT_EQ(v[5].color, glm::vec4(0, 1, 0, 1));
  for (size_t t = 0; t < mesh->data.indices.size(); t += 3) {
    const glm::vec3 a = v[mesh->data.indices[t]].position,
                    b = v[mesh->data.indices[t + 1]].position,
                    c = v[mesh->data.indices[t + 2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " faces up";
  }
  EXPECT_LT(v[3].normal.x, 0.0f) << "the slope up to the bump tilts the normal away from it";
}

TEST(TerrainRenderer, FollowsTheColliderAndDrawsNothingForADamagedGrid) {
  Hills hills;
  ASSERT_NE(hills.renderer->BuiltMesh(), nullptr);
  hills.collider->heights.pop_back();
  EXPECT_EQ(hills.renderer->BuiltMesh(), nullptr);
  hills.collider->rows = 3;
  hills.collider->heights = {0, 0, 0, 0, 0, 0, 3, 3, 3};
  const engine::Mesh* mesh = hills.renderer->BuiltMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->data.vertices.size(), 9u);
  EXPECT_FLOAT_EQ(mesh->data.vertices[8].position.y, 3.0f);
}
