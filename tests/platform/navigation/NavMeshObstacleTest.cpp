#include <gtest/gtest.h>

#include <vector>

#include "NavTestWorld.h"

namespace {

float Length(const std::vector<glm::vec3>& path) {
  float length = 0.0f;
  for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

TEST(NavMeshObstacleTest, MovingItRecutsTheTilesItLeftAndEnteredOnTheSameMesh) {
  NavTestWorld w;
  w.Ground(40.0f, 40.0f);
  // A wall across the middle with 5 m gaps at both ends.
  engine::GameObject& wall = w.Obstacle({0.0f, 0.0f}, {2.0f, 30.0f});
  w.test.Frames(1);
  w.nav.EnsureBuilt(w.test.world);  // no agent here asks for the mesh
  const glm::vec3 west{-6.0f, 0.0f, 0.0f}, east{6.0f, 0.0f, 0.0f};
  EXPECT_GT(Length(w.nav.FindPath(west, east)), 30.0f) << "round an end of the wall";
  const uint64_t generation = w.nav.generation();
  const int cut = w.nav.tileRebuilds();

  wall.transform().localPosition = {16.0f, 0.0f, 0.0f};  // pushed aside
  w.test.Frames(1);
  w.nav.EnsureBuilt(w.test.world);
  EXPECT_NEAR(Length(w.nav.FindPath(west, east)), 12.0f, 0.2f) << "straight across now";
  EXPECT_EQ(w.nav.generation(), generation) << "the same mesh, its crowd kept";
  EXPECT_GT(w.nav.tileRebuilds(), cut);

  // A nudge within the threshold leaves the tiles alone.
  const int moved = w.nav.tileRebuilds();
  wall.transform().localPosition.x += 0.05f;
  w.test.Frames(1);
  w.nav.EnsureBuilt(w.test.world);
  EXPECT_EQ(w.nav.tileRebuilds(), moved);
}

}  // namespace
