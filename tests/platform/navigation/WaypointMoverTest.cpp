/*
 * Drives an agent round the corners of an 8 m square with a WaypointMover and checks the order of
 * visits, looping, and arrival at the end. Waypoints are given either as points or as references
 * to scene objects, and one test destroys such an object before the drive. Progress is read from
 * the mover's currentWaypoint and arrivedAtEnd while the test world steps its frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NavTestWorld.h"
#include "platform/navigation/WaypointMover.h"

namespace {

const std::vector<glm::vec3> kSquare = {{4, 0, -4}, {4, 0, 4}, {-4, 0, 4}, {-4, 0, -4}};

TEST(WaypointMoverTest, VisitsWaypointsInOrder) {
  struct Case {
    const char* name;
    bool loop;
    bool by_objects;  // waypoints as scene objects rather than points
    std::vector<int> visits;
    bool at_end;
  } cases[] = {
      {"loop, points", true, false, {0, 1, 2, 3, 0, 1, 2}, false},
      {"loop, objects", true, true, {0, 1, 2, 3, 0, 1, 2}, false},
      {"once, points", false, false, {0, 1, 2, 3}, true},
  };
  for (const Case& c : cases) {
    NavTestWorld w;
    w.Ground();
    // Starts half a metre from the last corner, so a mover that picked the nearest waypoint would
    // record 3 first instead of 0.
    auto& agent = w.Agent("Bus", {-4, 0, -4.5f}, {-4, 0, -4.5f});
    auto& mover = agent.gameObject().AddComponent<engine::WaypointMover>();
    mover.loop = c.loop;
    if (c.by_objects) {
      for (const glm::vec3& p : kSquare) {
        engine::GameObject& stop = w.test.world.CreateObject("Stop");
        stop.transform().SetLocalPosition(p + glm::vec3{0, 0.5f, 0});  // a marker above the road
        mover.waypoints.push_back(stop.ref());
      }
    } else {
      mover.points = kSquare;
    }
    std::vector<int> visits;
    // Each side is 8 m at 3.5 m/s: seven legs take well under 25 s.
    for (int frame = 0; frame < 25 * 60 && visits.size() < c.visits.size() + 1; ++frame) {
      w.test.Frames(1);
      // Records changes only, as one waypoint stays current for many frames. The loop ends early
      // at one visit more than expected; the "once" case stops at four, so it runs the full 25 s
      // and has time to arrive.
      if (visits.empty() || visits.back() != mover.currentWaypoint) {
        visits.push_back(mover.currentWaypoint);
      }
    }
    // The min keeps resize from padding a short record with zeros, which would read as visits to
    // waypoint 0.
    visits.resize(std::min(visits.size(), c.visits.size()));
    EXPECT_EQ(visits, c.visits) << c.name;
    EXPECT_EQ(mover.arrivedAtEnd, c.at_end) << c.name;
    if (c.at_end) {
      EXPECT_LT(FlatDistance(PositionOf(agent), kSquare.back()), mover.arrivalDistance) << c.name;
    }
  }
}

TEST(WaypointMoverTest, PassesOverAWaypointWhoseObjectIsGone) {
  NavTestWorld w;
  w.Ground();
  auto& agent = w.Agent("Bus", {0, 0, 0}, {0, 0, 0});
  auto& mover = agent.gameObject().AddComponent<engine::WaypointMover>();
  mover.loop = false;
  std::vector<engine::GameObject*> stops;
  for (const glm::vec3& p : kSquare) {
    stops.push_back(&w.test.world.CreateObject("Stop"));
    stops.back()->transform().SetLocalPosition(p);
    mover.waypoints.push_back(stops.back()->ref());
  }
  // The mover still holds its reference to this stop, so it has to find the object gone and carry
  // on from stop 0 to stop 2.
  w.test.world.Destroy(*stops[1]);
  w.test.Seconds(20);
  EXPECT_TRUE(mover.arrivedAtEnd);
  EXPECT_LT(FlatDistance(PositionOf(agent), kSquare.back()), mover.arrivalDistance);
}

}  // namespace
