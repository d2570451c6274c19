// A vehicle driving its point list in step with the physics loop.
#include <glm/geometric.hpp>

#include "traffic/PathFixture.h"
#include "traffic/PathRules.h"

namespace {

using Follower = PathFixture;

float DistanceToLine(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = glm::normalize(b - a);
  return glm::length(glm::cross(p - a, ab));
}

TEST_F(Follower, DrivesStraightToTheFirstPointFromAfar) {
  const glm::vec3 start{30, 0, -40};
  Vehicle v = Build({{{0, 0, 0}, 10.0f}, {{0, 0, 50}, 10.0f}}, true, start);
  // 50 m at 10 m/s: 5 s, one 0.2 m step each physics step.
  for (int i = 0; i < 300 && v.path->pointNumber == 0; ++i) {
    EXPECT_LT(DistanceToLine(At(v), start, {0, 0, 0}), 1e-3f);
    Steps(1);
  }
  // Counted as there within the arrival radius, and already a step on toward point 1.
  EXPECT_EQ(v.path->pointNumber, 1);
  EXPECT_LT(glm::length(At(v)), v.path->NodeThreshold + 0.2f + 1e-4f);
}

TEST_F(Follower, AStepPastThePointLandsOnItAndTurnsTowardTheNext) {
  // Radius 0.35 (average speed below 12), 0.5 m to go, a step of 0.6 m (30 m/s for 0.02 s).
  Vehicle v =
      Build({{{0, 0, 0}, 30.0f}, {{10, 0, 0}, 1.0f}, {{10, 0, 10}, 1.0f}}, true, {0, 0, -0.5f});
  // The frame's start lands it on point 0; the physics step after it sets off for point 1 at
  // 1 m/s, exactly along the line from point 0.
  Steps(1);
  ASSERT_FLOAT_EQ(v.path->NodeThreshold, 0.35f);
  EXPECT_EQ(At(v).z, 0.0f);
  EXPECT_NEAR(At(v).x, 0.02f, 1e-6f);
  // The turn of the landing pass used point 1 (+x), 30 x 0.02 of the way, and another 0.6 after.
  const float toward_next = glm::dot(v.object->transform().forward(), glm::vec3(1, 0, 0));
  EXPECT_GT(toward_next, 0.5f);
  EXPECT_LT(toward_next, 0.99f);
}

TEST_F(Follower, RateFiftyAtAFiftiethOfASecondFacesAtOnceSlowerRatesTurnGradually) {
  Vehicle fast = Build({{{0, 0, 0}, 15.0f}, {{0, 0, 100}, 15.0f}}, true, {-10, 0, 0});
  Vehicle slow = Build({{{50, 0, 0}, 15.0f}, {{50, 0, 100}, 15.0f}}, true, {40, 0, 0});
  // Average 15: the start-up tuning leaves the rate at 50.
  slow.path->RotationSpeed = 10.0f;  // 10 x 0.02 = 0.2 a step
  Steps(2);
  EXPECT_NEAR(glm::dot(fast.object->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
  EXPECT_LT(glm::dot(slow.object->transform().forward(), glm::vec3(1, 0, 0)), 0.9f);
}

// Something else moving the vehicle mid-approach (a crash putting it back, a script): it turns
// toward its point from where it now stands, not along the line it was on.
TEST_F(Follower, MovedAsideMidApproachItTurnsTowardThePointFromWhereItStands) {
  Vehicle v = Build({{{0, 0, 0}, 10.0f}, {{0, 0, 100}, 10.0f}}, true, {0, 0, -1});
  StepsUntil([&] { return v.path->pointNumber == 1 && At(v).z > 10.0f; });
  EXPECT_NEAR(glm::dot(v.object->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
  v.object->transform().SetLocalPosition({-60, 0, 40});  // 60 m west of the point's line
  Steps(30);                                             // turned by now, at any of the tuned rates
  const glm::vec3 to_point = glm::normalize(glm::vec3(0, 0, 100) - At(v));
  EXPECT_NEAR(glm::dot(v.object->transform().forward(), to_point), 1.0f, 1e-3f);
  EXPECT_LT(DistanceToLine(At(v), {-60, 0, 40}, {0, 0, 100}), 1e-3f);
}

TEST_F(Follower, ASmoothStopSlowsInProportionRestoresItsSpeedAndWaits) {
  NodeDef stop{{0, 0, 40}, 10.0f};
  stop.stop = stop.smooth = true;
  stop.stop_time = 2.0f;
  Vehicle v = Build({{{0, 0, 0}, 10.0f}, stop, {{0, 0, 80}, 10.0f}, {{-40, 0, 40}, 10.0f}});
  NodeScript& node = *v.nodes[1];
  StepsUntil([&] { return At(v).z >= 20.0f; });
  EXPECT_NEAR(node.Speed, 5.0f, 0.1f);  // half way from the node before
  StepsUntil([&] { return v.path->nodeNumber == 2; });
  const double arrived = scene_.clock.time();
  EXPECT_FLOAT_EQ(node.Speed, 10.0f);
  const glm::vec3 waiting = At(v);
  EXPECT_LT(glm::distance(waiting, glm::vec3(0, 0, 40)), 0.36f);
  // Stands for the stop time, in game time: a paused game holds the wait.
  scene_.clock.SetTimeScale(0.0);
  for (int i = 0; i < 300; ++i) scene_.world.Frame(1.0 / 60.0, 1.0 / 60.0);
  scene_.clock.SetTimeScale(1.0);
  EXPECT_EQ(At(v), waiting);
  StepsUntil([&] { return At(v) != waiting; });
  EXPECT_NEAR(scene_.clock.time() - arrived, 2.0, 0.05);
}

TEST_F(Follower, ASpeedUpCutShortLeavesTheLowerSpeedForTheNextLap) {
  NodeDef stop{{0, 0, 20}, 10.0f};
  stop.stop = stop.smooth = true;
  stop.stop_time = 0.1f;
  Vehicle v = Build({{{0, 0, 0}, 10.0f}, stop, {{0, 0, 30}, 10.0f}, {{-5, 0, 10}, 10.0f}});
  NodeScript& after = *v.nodes[2];
  // Leaving the stop, the node after it starts at 2 and rises with the progress.
  StepsUntil([&] { return v.path->nodeNumber == 2 && after.Speed < 10.0f; });
  Steps(2);
  EXPECT_GT(after.Speed, 2.0f);
  EXPECT_LT(after.Speed, 4.0f);
  StepsUntil([&] { return v.path->nodeNumber == 3; });
  const float left = after.Speed;
  EXPECT_LT(left, 10.0f);  // the arrival radius ended the ramp before it reached 10
  EXPECT_GT(left, 8.0f);
  // The next lap aims at what was left behind.
  StepsUntil([&] { return v.path->nodeNumber == 0; });
  StepsUntil([&] { return v.path->nodeNumber == 3; });
  EXPECT_LT(after.Speed, left);
  EXPECT_FLOAT_EQ(v.path->OriginalSpeed, left);
}

TEST_F(Follower, ASlowNodeAfterASmoothStopEndsTheSpeedUpAtTheFirstPass) {
  NodeDef stop{{0, 0, 20}, 10.0f};
  stop.stop = stop.smooth = true;
  stop.stop_time = 0.5f;
  Vehicle v = Build({{{0, 0, 0}, 10.0f}, stop, {{0, 0, 30}, 1.5f}, {{-5, 0, 10}, 10.0f}});
  ASSERT_LT(StepsUntil([&] { return v.path->nodeNumber == 2; }, 2000), 2000);
  const glm::vec3 leaving = At(v);
  // The stop's wait, then at its first pass the speed-up finds 2 >= 1.5: node 2 counts as
  // reached where the vehicle stands, its speed back at 1.5, and it heads for node 3.
  const int waited = StepsUntil([&] { return v.path->nodeNumber == 3; }, 100);
  EXPECT_NEAR(waited, 25, 1);
  EXPECT_FLOAT_EQ(v.nodes[2]->Speed, 1.5f);
  EXPECT_LE(glm::distance(At(v), leaving), 0.2f + 1e-4f);
}

TEST_F(Follower, WithoutRepeatItEndsStandingAtTheLastPoint) {
  Vehicle v = Build({{{0, 0, 0}, 10.0f}, {{0, 0, 10}, 10.0f}, {{10, 0, 10}, 10.0f}}, false);
  Steps(1);
  StepsUntil([&] { return Running(v) == 0; }, 1000);
  EXPECT_EQ(Running(v), 0u);
  const glm::vec3 end = At(v);
  EXPECT_LE(glm::distance(end, glm::vec3(10, 0, 10)), v.path->NodeThreshold);
  Steps(100);
  EXPECT_EQ(At(v), end);
}

TEST_F(Follower, ALoopStartsOverAndKeepsToItsPolyline) {
  Vehicle v = Build({{{0, 0, 0}, 8.0f},
                     {{0, 0, 30}, 8.0f, true, false, false, 1, 6, 6},
                     {{30, 0, 30}, 8.0f, true, false, false, 1, 6, 6},
                     {{30, 0, 0}, 8.0f, true, false, false, 1, 6, 6}});
  Steps(1);
  const std::vector<glm::vec3> line = v.path->points;
  float worst = 0.0f;
  int laps = 0, last_node = 0;
  for (int i = 0; i < 3000; ++i) {  // 60 s: about four laps of 110 m at 8 m/s
    Steps(1);
    worst = std::max(worst, pathrules::DistanceToPolyline(At(v), line, true));
    if (v.path->nodeNumber < last_node) ++laps;
    last_node = v.path->nodeNumber;
    ASSERT_EQ(Running(v), 1u);
  }
  EXPECT_GE(laps, 3);
  // Points within the arrival radius are passed where the vehicle stands: it cuts them by at
  // most that much.
  EXPECT_LE(worst, v.path->NodeThreshold + 1e-3f);
}

TEST_F(Follower, ReversedPathsDriveBackwardsWhileTheNodeCountStillRisesFromTheFirst) {
  Vehicle v =
      Build({{{0, 0, 0}, 10.0f}, {{0, 0, 10}, 10.0f}, {{0, 0, 20}, 4.0f}}, false, {0, 0, 20});
  v.path->ReverseDirections = true;
  Steps(2);
  // Heading from the point list's first entry (node 2's place) toward node 1 at node 0's speed.
  EXPECT_EQ(v.path->nodeNumber, 1);
  EXPECT_LT(At(v).z, 20.0f);
}

TEST_F(Follower, AHiddenVehicleShownAgainDrivesOnFromWhereItWasHeading) {
  Vehicle v = Build({{{0, 0, 0}, 10.0f}, {{0, 0, 50}, 10.0f}, {{20, 0, 50}, 10.0f}});
  StepsUntil([&] { return At(v).z > 20.0f; });
  v.object->SetActive(false);
  Steps(10);
  const glm::vec3 hidden_at = At(v);
  v.object->SetActive(true);
  Steps(5);
  EXPECT_EQ(Running(v), 1u);
  EXPECT_GT(At(v).z, hidden_at.z);
  EXPECT_EQ(At(v).x, 0.0f);
}

}  // namespace
