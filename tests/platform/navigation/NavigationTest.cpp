#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/Navigation.h"

namespace {

// 20 m square ground, top at y = 0, with a wall across x = 0 that leaves gaps of `gap` metres
// at both ends (no gap: the two halves are cut apart).
engine::NavGeometry GroundWithWall(float gap) {
  engine::NavGeometry geometry;
  std::array<glm::vec3, 8> ground;
  for (int i = 0; i < 8; ++i) {
    ground[i] = {i & 1 ? 10.0f : -10.0f, i & 2 ? 0.0f : -1.0f, i & 4 ? 10.0f : -10.0f};
  }
  geometry.AddBox(ground);
  const float half = 10.0f - gap;
  geometry.AddObstacle({{-0.5f, 0.0f, -half}, {0.5f, 2.0f, half}});
  return geometry;
}

TEST(NavigationTest, FindPathGoesAroundObstaclesAndRefusesTheUnreachable) {
  struct Case {
    const char* name;
    float gap;
    glm::vec3 start, end;
    bool found;
  } cases[] = {
      {"same side, straight", 3.0f, {-6, 0, -2}, {-6, 0, 2}, true},
      {"around the wall", 3.0f, {-6, 0, 0}, {6, 0, 0}, true},
      {"cut apart", 0.0f, {-6, 0, 0}, {6, 0, 0}, false},
      {"start off the mesh", 3.0f, {-60, 0, 0}, {6, 0, 0}, false},
  };
  for (const Case& c : cases) {
    engine::Navigation nav;
    ASSERT_TRUE(nav.Build(GroundWithWall(c.gap))) << c.name;
    const auto path = nav.FindPath(c.start, c.end);
    EXPECT_EQ(!path.empty(), c.found) << c.name;
    if (path.empty()) continue;
    EXPECT_LT(glm::distance(path.back(), c.end), 0.2f) << c.name;
    // Every corner of a path around the wall lies beyond its end, or it would cut through.
    const bool crosses = c.start.x * c.end.x < 0;
    if (crosses) {
      EXPECT_GE(path.size(), 4u) << c.name;
      for (const glm::vec3& corner : path) {
        if (std::abs(corner.x) < 1.0f) {
          EXPECT_GT(std::abs(corner.z), 7.0f) << c.name;
        }
      }
    } else {
      EXPECT_EQ(path.size(), 2u) << c.name << ": nothing in the way";
    }
  }
}

TEST(NavigationTest, SamplePositionSnapsToTheMeshWithinReach) {
  engine::Navigation nav;
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f)) << "no mesh yet";
  ASSERT_TRUE(nav.Build(GroundWithWall(3.0f)));
  const auto above = nav.SamplePosition({4, 0.6f, 4}, 1.0f);
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->y, 0.0f, 0.15f);
  EXPECT_NEAR(above->x, 4.0f, 0.01f);
  EXPECT_FALSE(nav.SamplePosition({4, 3.0f, 4}, 1.0f)) << "too far above";
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.3f))
      << "inside the wall's cut, too far from walkable";
}

TEST(NavigationTest, EmptyGeometryLeavesNoMeshAndNoCrowd) {
  engine::Navigation nav;
  EXPECT_FALSE(nav.Build(engine::NavGeometry{}));
  EXPECT_FALSE(nav.HasNavMesh());
  EXPECT_EQ(nav.AddAgent({0, 0, 0}, {}), -1);
}

}  // namespace
