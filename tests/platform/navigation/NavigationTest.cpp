#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshTiles.h"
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

// Road slabs with their tops at y = 0, from `low` to `high` on the ground plane (x, z).
struct Slab {
  glm::vec2 low, high;
};

engine::NavGeometry Roads(std::initializer_list<Slab> slabs) {
  engine::NavGeometry geometry;
  for (const Slab& slab : slabs) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
      corners[i] = {i & 1 ? slab.high.x : slab.low.x, i & 2 ? 0.0f : -1.0f,
                    i & 4 ? slab.high.y : slab.low.y};
    }
    geometry.AddBox(corners);
  }
  return geometry;
}

float Length(const std::vector<glm::vec3>& path) {
  float length = 0.0f;
  for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

// Metres from `p` to the nearest slab, on the ground plane: 0 on a road.
float OffRoad(const glm::vec3& p, std::initializer_list<Slab> slabs) {
  float off = 1e9f;
  for (const Slab& slab : slabs) {
    const float dx = std::max({slab.low.x - p.x, p.x - slab.high.x, 0.0f});
    const float dz = std::max({slab.low.y - p.z, p.z - slab.high.y, 0.0f});
    off = std::min(off, std::hypot(dx, dz));
  }
  return off;
}

// A city's long roads on a mesh cut for a bus: the straight line where it fits, the inside of
// each bend where it does not, and never a detour through the tiles' polygons.
TEST(NavigationTest, PathsOnLongRoadsKeepTheirLaneAndTheShortestLine) {
  engine::NavMeshSettings bus;
  bus.cellSize = 0.45f;
  bus.agentRadius = 1.5f;
  bus.agentHeight = 3.5f;
  const float keep = bus.agentRadius - 0.3f;  // from the road's edge, less a cell or two
  {
    const auto road = {Slab{{-6.0f, 0.0f}, {6.0f, 1000.0f}}};  // a kilometre, two 6 m lanes
    engine::Navigation nav(bus);
    ASSERT_TRUE(nav.Build(Roads(road)));
    struct Case {
      const char* name;
      glm::vec3 start, end;
    } cases[] = {
        {"along the right lane", {3.0f, 0.0f, 5.0f}, {3.0f, 0.0f, 995.0f}},
        {"back along the left lane", {-3.0f, 0.0f, 990.0f}, {-3.0f, 0.0f, 10.0f}},
        {"changing lanes over the whole way", {3.0f, 0.0f, 5.0f}, {-3.0f, 0.0f, 995.0f}},
    };
    for (const Case& c : cases) {
      const auto path = nav.FindPath(c.start, c.end);
      ASSERT_FALSE(path.empty()) << c.name;
      EXPECT_LT(Length(path), glm::distance(c.start, c.end) * 1.001f) << c.name;
      for (const glm::vec3& corner : path) {
        // Each corner on the line from start to end: a lane kept is not left.
        const float t = (corner.z - c.start.z) / (c.end.z - c.start.z);
        EXPECT_NEAR(corner.x, c.start.x + t * (c.end.x - c.start.x), 0.3f) << c.name;
      }
    }
  }
  // Up 400 m, across 200 m and back down: a U of 12 m streets.
  const auto u = {Slab{{-6.0f, 0.0f}, {6.0f, 412.0f}}, Slab{{-6.0f, 400.0f}, {206.0f, 412.0f}},
                  Slab{{194.0f, 0.0f}, {206.0f, 412.0f}}};
  engine::Navigation nav(bus);
  ASSERT_TRUE(nav.Build(Roads(u)));
  const glm::vec3 start{3.0f, 0.0f, 10.0f}, end{197.0f, 0.0f, 10.0f};
  const auto path = nav.FindPath(start, end);
  ASSERT_FALSE(path.empty());
  // The shortest way rounds both inner corners of the U the agent's radius off their kerbs:
  // up to beside the first corner, across level with the second, and down.
  const float r = bus.agentRadius;
  const glm::vec2 corner_a{6.0f - r, 400.0f}, corner_b{194.0f + r, 400.0f};
  const float shortest = glm::distance(glm::vec2{start.x, start.z}, corner_a) + (194.0f - 6.0f) +
                         glm::pi<float>() * r + glm::distance(corner_b, glm::vec2{end.x, end.z});
  EXPECT_LT(Length(path), shortest * 1.005f);
  // Every metre of it on the road, clear of the kerbs by nearly the agent's radius.
  for (size_t i = 1; i < path.size(); ++i) {
    const float length = glm::distance(path[i - 1], path[i]);
    for (float along = 0.0f; along <= length; along += 1.0f) {
      const glm::vec3 p = path[i - 1] + (path[i] - path[i - 1]) * (along / length);
      EXPECT_EQ(OffRoad(p, u), 0.0f) << p.x << ", " << p.z;
      // Clear of the outer kerbs and of the block inside the U.
      EXPECT_TRUE(p.x >= -6.0f + keep && p.x <= 206.0f - keep && p.z <= 412.0f - keep)
          << p.x << ", " << p.z;
      EXPECT_GE(OffRoad(p, {Slab{{6.0f, 0.0f}, {194.0f, 400.0f}}}), keep) << p.x << ", " << p.z;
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

// A tile cut by an obstacle depends on the cells the obstacle marks and nothing finer: boxes
// nudged by centimetres that mark the same cells build byte-identical tiles. This holds the
// skipped and reused cuts to a real build.
TEST(NavigationTest, ObstaclesMarkingTheSameCellsCutTheSameTile) {
  engine::NavGeometry ground = GroundWithWall(3.0f);
  ground.ClearObstacles();
  const engine::NavMeshSettings settings;
  const engine::NavTileGrid grid = engine::PlanTiles(ground, settings);
  const engine::NavBounds wall{{-5.43f, 0.03f, -7.97f}, {-4.48f, 2.03f, -3.94f}};  // off cell edges
  const auto build = [&](const engine::NavBounds& box) {
    engine::NavGeometry cut = ground;
    cut.AddObstacle(box);
    engine::NavTile tile;
    std::string fault;
    EXPECT_TRUE(engine::BuildTile(cut, settings, grid, 0, 0, tile, fault)) << fault;
    return tile.data;
  };
  const auto first = engine::CellsCutBy(wall, settings, grid, 0, 0);
  ASSERT_TRUE(first.has_value());
  const std::vector<unsigned char> reference = build(wall);
  int same = 0, other = 0;
  // Each axis alone, the whole box moved and only its far side stretched, 1.3 cm to 52 cm.
  for (int axis = 0; axis < 3; ++axis) {
    for (bool stretch : {false, true}) {
      for (int i = 1; i <= 40; ++i) {
        glm::vec3 nudge{0.0f};
        nudge[axis] = 0.013f * static_cast<float>(i);
        const engine::NavBounds moved{stretch ? wall.min : wall.min + nudge, wall.max + nudge};
        const auto cells = engine::CellsCutBy(moved, settings, grid, 0, 0);
        ASSERT_TRUE(cells.has_value());
        if (*cells != *first) {
          ++other;  // a rebuild, which may still come out the same (no floor at a new height)
          continue;
        }
        ++same;
        EXPECT_EQ(build(moved), reference)
            << "axis " << axis << (stretch ? " stretched " : " moved ") << nudge[axis] << " m";
      }
    }
  }
  EXPECT_GT(same, 0);
  EXPECT_GT(other, 0);
  const glm::vec3 aside{1.0f, 0.0f, 0.0f};  // several cells over
  EXPECT_NE(build({wall.min + aside, wall.max + aside}), reference);
  const engine::NavBounds far_away{{500.0f, 0.0f, 500.0f}, {501.0f, 2.0f, 501.0f}};
  EXPECT_FALSE(engine::CellsCutBy(far_away, settings, grid, 0, 0).has_value());
}

// Within a tile only the floors a box reaches count: one reaching lower or higher over the same
// single floor cuts the same tile, and one hovering above every floor cuts nothing.
TEST(NavigationTest, ObstaclesMarkingTheSameFloorsCutTheSameTile) {
  engine::NavGeometry ground = GroundWithWall(3.0f);
  ground.ClearObstacles();
  const engine::NavMeshSettings settings;
  const engine::NavTileGrid grid = engine::PlanTiles(ground, settings);
  const auto build = [&](const std::vector<engine::NavBounds>& boxes, std::vector<int>* floors) {
    engine::NavGeometry cut = ground;
    for (const engine::NavBounds& box : boxes) cut.AddObstacle(box);
    engine::NavTile tile;
    std::string fault;
    EXPECT_TRUE(engine::BuildTile(cut, settings, grid, 0, 0, tile, fault, floors)) << fault;
    return tile.data;
  };
  const engine::NavBounds wall{{-5.43f, 0.03f, -7.97f}, {-4.48f, 2.03f, -3.94f}};
  std::vector<int> floors;
  const std::vector<unsigned char> reference = build({wall}, &floors);
  ASSERT_EQ(floors.size(), 1u) << "one flat ground";
  const auto narrowed = [&](const engine::NavBounds& box) -> std::optional<engine::ObstacleCells> {
    auto cells = engine::CellsCutBy(box, settings, grid, 0, 0);
    if (!cells || !engine::NarrowToFloors(*cells, floors)) return std::nullopt;
    return cells;
  };
  const auto first = narrowed(wall);
  ASSERT_TRUE(first.has_value());
  for (const float lower : {0.05f, 0.15f, 0.3f}) {
    for (const float higher : {-1.0f, 0.0f, 2.5f}) {
      const engine::NavBounds box{wall.min - glm::vec3(0, lower, 0),
                                  wall.max + glm::vec3(0, higher, 0)};
      EXPECT_EQ(narrowed(box), first) << lower << " lower, " << higher << " higher";
      EXPECT_EQ(build({box}, nullptr), reference) << lower << " lower, " << higher << " higher";
    }
  }
  const engine::NavBounds hovering{{-5.43f, 3.0f, -7.97f}, {-4.48f, 5.0f, -3.94f}};
  EXPECT_FALSE(narrowed(hovering).has_value());
  EXPECT_EQ(build({hovering}, nullptr), build({}, nullptr)) << "it cuts nothing";
}

}  // namespace
