/*
 * Checks that terrain and mesh colliders put their surface where their data says, and that
 * colliders with bad values are reported and kept out of the physics world. The surface tests
 * probe a small ramp with rays and let crates come to rest on flat terrain and on a mesh. The
 * bad-value tests run one shared body over a table of colliders and expected log texts. That body
 * depends on an order: clear the log, fill in the collider while its object is inactive, then
 * activate it and read the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsScene.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace {

using engine::GameObject;
using engine::TerrainCollider;

// A 5 × 5 sample ramp rising 0.5 per metre along X, 2 m cells, its first sample at (-4, 1, -4).
TerrainCollider& Ramp(PhysicsScene& scene, bool flat = false) {
  // Sample i along X lies at x = -4 + 2i and height 1 + i, so the grid spans -4 to 4 and the ramp
  // climbs from y = 1 to y = 5. The flat variant stores 2 everywhere, which puts its surface at 1
  // + 2 = 3.
  GameObject& hills = scene.Built("Hills", {-4, 1, -4}, [flat](GameObject& object) {
    auto& terrain = object.AddComponent<TerrainCollider>();
    terrain.columns = 5;
    terrain.rows = 5;
    terrain.cellSize = 2;
    // Row by row, with X running fastest: the sample at (x, z) is entry z * 5 + x. The 25 entries
    // must equal columns × rows, or the collider is rejected as in the TerrainCount case.
    for (int z = 0; z < 5; ++z) {
      for (int x = 0; x < 5; ++x) terrain.heights.push_back(flat ? 2.0f : static_cast<float>(x));
    }
  });
  return *hills.GetComponent<TerrainCollider>();
}

struct GroundCase {
  float x;
  // Follows 1 + (x + 4) / 2: x = -3.9 gives 1.05 and x = 3.5 gives 4.75.
  float height;  // of the ramp's surface there
};

class PhysicsTerrainHeight : public ::testing::TestWithParam<GroundCase> {};

TEST_P(PhysicsTerrainHeight, RayFindsTheSurfaceWhereTheSamplesPutIt) {
  PhysicsScene scene;
  Ramp(scene);
  // From y = 20 the 40 m ray reaches down to -20, past the whole ramp. At z = 1 it falls midway
  // between two sample rows, so the height found is interpolated.
  auto hit = scene.physics.RayCast({GetParam().x, 20, 1}, {0, -1, 0}, 40);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Hills");
  EXPECT_NEAR(hit->point.y, GetParam().height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(AlongTheRamp, PhysicsTerrainHeight,
                         ::testing::Values(GroundCase{-3.9f, 1.05f}, GroundCase{-3, 1.5f},
                                           GroundCase{0, 3}, GroundCase{3.5f, 4.75f}));

TEST(PhysicsTerrain, HoldsABodyAtTheGroundHeight) {
  PhysicsScene scene;
  Ramp(scene, true);  // flat at y = 3
  GameObject& crate = scene.Crate("Crate", {1, 6, 1});
  scene.Steps(150);
  // Surface at 3 plus half the crate's 1 m edge.
  EXPECT_NEAR(crate.transform().position().y, 3.5f, 0.02f);
  EXPECT_TRUE(PhysicsScene::Body(crate).IsSleeping() ||
              std::abs(PhysicsScene::Body(crate).velocity().y) < 0.01f);
}

TEST(PhysicsMesh, HoldsABodyOnItsTriangles) {
  PhysicsScene scene;
  scene.Built("Deck", {0, 1, 0}, [](GameObject& deck) {
    deck.transform().SetLocalScale(glm::vec3(2));
    auto& mesh = deck.AddComponent<engine::MeshCollider>();
    mesh.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that their right-hand normals point up, towards the falling
    // crate. The scale of 2 stretches the square from ±5 to ±10, which is what puts the crate at
    // (8, 8) above it.
    mesh.triangles = {0, 2, 1, 0, 3, 2};
  });
  GameObject& crate = scene.Crate("Crate", {8, 4, 8});  // inside the scaled deck only
  scene.Steps(150);
  EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.02f);
}

// One row of the table: make adds a single collider with a bad value to the object it is given,
// and message is a part of the log line expected for it.
struct BadCase {
  const char* name;
  std::function<engine::Collider&(GameObject&)> make;
  const char* message;
};

class PhysicsBadCollider : public ::testing::TestWithParam<BadCase> {};

TEST_P(PhysicsBadCollider, IsReportedAndLeftOut) {
  PhysicsScene scene;
  engine::log::ClearRecent();
  GameObject& object = scene.world.CreateObject("Thing");
  // The object is inactive while the collider is added and filled in, so the bad value is in place
  // before activation puts the collider to use.
  object.SetActive(false);
  GetParam().make(object);
  object.SetActive(true);
  EXPECT_EQ(scene.physics.objectCount(), 0);
  const auto lines = engine::log::Recent();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("on \"Thing\""), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find(GetParam().message), std::string::npos) << lines.back();
  scene.Steps(2);  // and nothing breaks
}

template <class T>
std::function<engine::Collider&(GameObject&)> Make(std::function<void(T&)> set) {
  // Captures the setter by value, because the returned function is called long after the table's
  // temporaries are gone. T is named at each call, since it cannot be deduced from a lambda.
  return [set](GameObject& object) -> engine::Collider& {
    T& collider = object.AddComponent<T>();
    set(collider);
    return collider;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Values, PhysicsBadCollider,
    ::testing::Values(
        BadCase{"FlatBox", Make<engine::BoxCollider>([](auto& c) {
                  c.size = {1, 0, 1};
                }),
                "field \"size\": expected three edge lengths above 0, got [1, 0, 1]"},
        BadCase{"NegativeSphere", Make<engine::SphereCollider>([](auto& c) { c.radius = -1; }),
                "field \"radius\": expected a length above 0, got -1"},
        BadCase{"CapsuleAxis", Make<engine::CapsuleCollider>([](auto& c) { c.direction = 3; }),
                "field \"direction\": expected 0 (X), 1 (Y) or 2 (Z), got 3"},
        BadCase{"MeshIndex", Make<engine::MeshCollider>([](auto& c) {
                  c.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
                  // Three vertices allow indices 0 to 2; the third entry, counted as 2 from zero,
                  // is one too high.
                  c.triangles = {0, 1, 3};
                }),
                "field \"triangles\", entry 2: expected a vertex index 0..2, got 3"},
        BadCase{"MeshTriangles", Make<engine::MeshCollider>([](auto& c) {
                  c.vertices = {{0, 0, 0}, {1, 0, 0}};
                  c.triangles = {0, 1};
                }),
                "field \"triangles\": expected a non-empty list"},
        BadCase{"TerrainCount", Make<TerrainCollider>([](auto& c) {
                  c.columns = 3;
                  c.rows = 2;
                  c.heights = {0, 0, 0, 0};
                }),
                "field \"heights\": expected columns × rows = 6 numbers, got 4"},
        BadCase{"TerrainGrid", Make<TerrainCollider>([](auto& c) { c.rows = 1; }),
                "expected at least 2 each, got 2 and 1"},
        BadCase{"TerrainCell", Make<TerrainCollider>([](auto& c) {
                  // Four heights fill the default 2 × 2 grid, so the cell size is the one thing
                  // wrong here.
                  c.heights = {0, 0, 0, 0};
                  c.cellSize = 0;
                }),
                "field \"cellSize\": expected a length from 0.01 to 1000, got 0"},
        BadCase{"TerrainCellTiny", Make<TerrainCollider>([](auto& c) {
                  c.heights = {0, 0, 0, 0};
                  // Above zero, so a plain sign check would let it through; the lower limit of
                  // 0.01 is what catches it.
                  c.cellSize = 1e-30f;
                }),
                "field \"cellSize\": expected a length from 0.01 to 1000, got 1e-30"},
        BadCase{"TerrainCellHuge", Make<TerrainCollider>([](auto& c) {
                  c.heights = {0, 0, 0, 0};
                  c.cellSize = 1e8f;
                }),
                "field \"cellSize\": expected a length from 0.01 to 1000, got 100000000"},
        BadCase{"TerrainHeight", Make<TerrainCollider>([](auto& c) {
                  c.heights = {0, 0, 1e9f, 0};
                }),
                "field \"heights\": expected numbers from -10000 to 10000, got 1000000000 "
                "at 2"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
