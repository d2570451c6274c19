/*
 * Runs agents over small generated worlds and checks where they walk, how they stop and how they
 * share the ground. NavTestWorld supplies the ground, obstacles and agents, and stepping its
 * frames moves everything, so settings changed between steps take effect in the frames that
 * follow. Some tests sample positions each frame to catch the closest approach, which the final
 * position alone would not show. Others watch the navigation's mesh generation, tile rebuilds and
 * agent count to see how agents join and leave the crowd.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NavTestWorld.h"
#include "platform/navigation/CrowdSettings.h"
#include "platform/navigation/NavMeshAgent.h"

namespace {

constexpr int kFramesPerSecond = 60;

TEST(NavMeshAgentTest, WalksAroundAnObstacleToItsDestination) {
  NavTestWorld w;
  w.Ground();
  // The footprint's second component runs along z. The box therefore spans z from -4 to 4 and
  // blocks the straight line from x = -6 to x = 6.
  const glm::vec2 box_at{0, 0}, box_size{2, 8};
  w.Obstacle(box_at, box_size);
  const glm::vec3 goal{6, 0, 0};
  auto& agent = w.Agent("Walker", {-6, 0, 0}, goal);

  // The start values lose to the first real sample: a distance is below 1e9, and a sideways offset
  // is at least 0.
  float closest = 1e9f, widest = 0.0f;
  // The frame cap, 20 * 60 = 1200, ends the loop for an agent that gets stuck, so the test fails
  // on arrived() below instead of hanging.
  for (int frame = 0; frame < 20 * kFramesPerSecond && !agent.arrived(); ++frame) {
    w.test.Frames(1);
    closest = std::min(closest, DistanceToFootprint(PositionOf(agent), box_at, box_size));
    widest = std::max(widest, std::abs(PositionOf(agent).z));
  }
  EXPECT_TRUE(agent.arrived());
  EXPECT_LT(FlatDistance(PositionOf(agent), goal), 0.1f);
  EXPECT_FALSE(agent.hasPath) << "arrival ends the path";
  // The mesh is cut to a radius from the box; contour simplification may shave a cell or so.
  EXPECT_GT(closest, agent.radius - 0.25f) << "the agent's body touched the obstacle";
  EXPECT_GT(widest, box_size.y / 2) << "it went around, not through";
}

TEST(NavMeshAgentTest, ArrivesWithinStoppingDistanceFacingItsWay) {
  // With a stopping distance of 2 the agent must halt between 1.85 and 2.1 from the goal. With 0
  // it must halt within 0.1, and the lower bound holds by itself.
  struct Case {
    float stoppingDistance;
  } cases[] = {{0.0f}, {2.0f}};
  for (const Case& c : cases) {
    NavTestWorld w;
    w.Ground();
    const glm::vec3 goal{6, 0, 0};
    auto& agent = w.Agent("Walker", {-6, 0, 0}, goal);
    agent.stoppingDistance = c.stoppingDistance;
    // The path is asked about after one frame, when the agent has hardly moved, so the remaining
    // distance is still close to 6 - (-6) = 12. It counts to the goal itself and not to the
    // stopping distance.
    w.test.Frames(1);
    EXPECT_TRUE(agent.hasPath);
    EXPECT_NEAR(agent.remainingDistance, 12.0f, 0.3f);
    w.test.Seconds(10);
    ASSERT_TRUE(agent.arrived()) << c.stoppingDistance;
    const float short_by = FlatDistance(PositionOf(agent), goal);
    EXPECT_LE(short_by, c.stoppingDistance + 0.1f);
    EXPECT_GE(short_by, c.stoppingDistance - 0.15f) << "braked late, overshooting";
    // The cosine of 18 degrees is about 0.95, so the agent may face at most about that far off +x.
    EXPECT_GT(agent.transform().forward().x, 0.95f) << "turned toward +x, where it walked";
  }
}

TEST(NavMeshAgentTest, StoppedAgentKeepsItsDestinationAndResumes) {
  NavTestWorld w;
  w.Ground();
  const glm::vec3 goal{8, 0, 0};
  auto& agent = w.Agent("Walker", {-8, 0, 0}, goal);
  w.test.Seconds(1);
  agent.isStopped = true;
  w.test.Seconds(1);  // braking
  // Taken after the braking second, so the distance covered while slowing down does not count as
  // drift.
  const glm::vec3 halted = PositionOf(agent);
  w.test.Seconds(2);
  EXPECT_LT(glm::distance(PositionOf(agent), halted), 0.01f) << "a stopped agent stays put";
  EXPECT_LT(glm::length(agent.velocity), 0.01f);
  EXPECT_EQ(agent.destination, goal);
  EXPECT_TRUE(agent.hasPath) << "stopping keeps the path";
  EXPECT_FALSE(agent.arrived());

  agent.isStopped = false;
  w.test.Seconds(8);
  EXPECT_TRUE(agent.arrived());
  EXPECT_LT(FlatDistance(PositionOf(agent), goal), 0.1f);
}

// Final positions are stored in the order a, b. The closest distance is between the agents'
// centres, so it has to be compared with the sum of both radii.
struct Crossing {
  std::vector<glm::vec3> finals;
  float closest = 1e9f;
  bool all_arrived = true;
};

// Two agents walking head-on at each other along the same line.
Crossing CrossPaths(float radius_a, float radius_b) {
  NavTestWorld w;
  w.Ground();
  // Each agent's goal is the other's start, so both paths lie on one line, 0.1 off the x axis at
  // its far end.
  auto& a = w.Agent("A", {-6, 0, 0.0f}, {6, 0, 0.1f});
  auto& b = w.Agent("B", {6, 0, 0.1f}, {-6, 0, 0.0f});
  a.radius = radius_a;
  b.radius = radius_b;
  Crossing out;
  // There is no early exit on arrival. Every run lasts the same 900 frames, which makes the final
  // positions of two runs comparable.
  for (int frame = 0; frame < 15 * kFramesPerSecond; ++frame) {
    w.test.Frames(1);
    out.closest = std::min(out.closest, FlatDistance(PositionOf(a), PositionOf(b)));
  }
  out.all_arrived = a.arrived() && b.arrived();
  out.finals = {PositionOf(a), PositionOf(b)};
  return out;
}

TEST(NavMeshAgentTest, CrossingAgentsSteerAroundEachOther) {
  // One pair of equal radii and one unequal. The centres must stay more than 0.5 + 0.5 + 0.1 = 1.1
  // apart in the first case and 0.3 + 1.0 + 0.1 = 1.4 in the second.
  struct Case {
    float radius_a, radius_b;
  } cases[] = {{0.5f, 0.5f}, {0.3f, 1.0f}};
  for (const Case& c : cases) {
    const Crossing run = CrossPaths(c.radius_a, c.radius_b);
    EXPECT_TRUE(run.all_arrived) << c.radius_a << " " << c.radius_b;
    // Without avoidance the crowd's collision pass still shoves them apart, but only to exactly
    // touching; steering early keeps a margin.
    EXPECT_GT(run.closest, c.radius_a + c.radius_b + 0.1f) << c.radius_a << " " << c.radius_b;
  }
}

TEST(NavMeshAgentTest, SameScriptGivesTheSameFinalPositions) {
  const Crossing first = CrossPaths(0.5f, 0.5f);
  const Crossing second = CrossPaths(0.5f, 0.5f);
  ASSERT_EQ(first.finals.size(), second.finals.size());
  // Compared exactly and without a tolerance, so any dependence on timing, addresses or unseeded
  // randomness that shifts a float shows up.
  for (size_t i = 0; i < first.finals.size(); ++i) EXPECT_EQ(first.finals[i], second.finals[i]);
}

TEST(NavMeshAgentTest, GoesRoundAnObstacleDroppedInItsWayAndRejoinsANewMesh) {
  NavTestWorld w;
  w.Ground();
  const glm::vec3 goal{6, 0, 0};
  auto& agent = w.Agent("Walker", {-6, 0, 0}, goal);
  // Lets the agent get under way first, so that the obstacle lands on a path already being walked.
  w.test.Seconds(0.5);
  // Kept to tell the two kinds of change apart: cutting tiles leaves the generation as it is,
  // while building a new mesh raises it.
  const uint64_t generation = w.nav.generation();
  // An obstacle dropped in its way: the tiles under it are re-cut on the next frame, and the
  // agent keeps its place in the crowd.
  const glm::vec2 box_at{0, 0}, box_size{2, 8};
  w.Obstacle(box_at, box_size);
  float closest = 1e9f;
  for (int frame = 0; frame < 15 * kFramesPerSecond && !agent.arrived(); ++frame) {
    w.test.Frames(1);
    closest = std::min(closest, DistanceToFootprint(PositionOf(agent), box_at, box_size));
  }
  EXPECT_EQ(w.nav.generation(), generation) << "the same mesh, re-cut";
  EXPECT_GT(w.nav.tileRebuilds(), 0);
  // A count of 1 shows that the re-cut neither dropped the agent nor added it a second time.
  EXPECT_EQ(w.nav.ActiveAgentCount(), 1);
  EXPECT_TRUE(agent.arrived());
  EXPECT_GT(closest, agent.radius - 0.25f);
  // More ground is a new mesh: the agent joins its fresh crowd, once.
  w.Ground(40.0f, 4.0f).transform().SetLocalPosition({0.0f, 0.0f, 12.0f});
  w.test.Frames(2);
  EXPECT_GT(w.nav.generation(), generation);
  EXPECT_EQ(w.nav.ActiveAgentCount(), 1) << "rejoined once, not twice";
  EXPECT_TRUE(agent.onNavMesh());
}

TEST(NavMeshAgentTest, DisabledAgentLeavesTheCrowd) {
  NavTestWorld w;
  w.Ground();
  auto& agent = w.Agent("Walker", {-6, 0, 0}, {6, 0, 0});
  w.test.Frames(2);
  EXPECT_EQ(w.nav.ActiveAgentCount(), 1);
  agent.SetEnabled(false);
  // The count falls at once, with no frame stepped between disabling and checking.
  EXPECT_EQ(w.nav.ActiveAgentCount(), 0);
  const glm::vec3 left_at = PositionOf(agent);
  w.test.Seconds(1);
  // Exact equality, because nothing may move the agent while it is disabled.
  EXPECT_EQ(PositionOf(agent), left_at);
  agent.SetEnabled(true);
  w.test.Seconds(6);
  EXPECT_TRUE(agent.arrived()) << "joins again where it stood and walks on";
}

// The quality an agent is authored with picks Detour's avoidance: none at 0, then the four
// sampling settings from coarse to fine; out-of-range values clamp to the nearest end.
TEST(NavMeshAgentTest, AvoidanceQualityPicksTheCrowdsSettings) {
  struct Case {
    int quality;
    bool avoids;
    int slot;
  };
  // A quality q from 1 to 4 uses slot q - 1, so 1 gives slot 0 and 4 gives slot 3. -3 acts as 0
  // and 9 acts as 4. Where avoidance is off, the slot is a filler and is not compared.
  for (const Case& c : {Case{-3, false, 0}, Case{0, false, 0}, Case{1, true, 0}, Case{2, true, 1},
                        Case{4, true, 3}, Case{9, true, 3}}) {
    NavTestWorld w;
    w.Ground();
    auto& agent = w.Agent("Walker", {-6, 0, 0}, {6, 0, 0});
    agent.obstacleAvoidanceQuality = c.quality;
    // The agent's parameters are converted directly, so no frame has to run for the setting to
    // show.
    const dtCrowdAgentParams detour = engine::ToDetourAgent(agent.Params());
    EXPECT_EQ((detour.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0, c.avoids) << c.quality;
    if (c.avoids) {
      EXPECT_EQ(detour.obstacleAvoidanceType, c.slot) << c.quality;
    }
  }
}

}  // namespace
