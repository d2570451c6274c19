#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string>

#include "BusRig.h"
#include "platform/navigation/NavMeshConfig.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/vehicle/Autopilot.h"

namespace {

using engine::VehicleController;

// Takes the wheel from whatever vehicle enters, as a bus stop's cut scene does.
class TakeControlOnEntry : public engine::Component {
 public:
  void OnTriggerEnter(engine::GameObject& other) override {
    if (auto* vehicle = other.GetComponent<VehicleController>()) vehicle->canControl = false;
  }
};

// Two 12 m streets running north (x = 0 and x = 50) crossed by three running east (z = -34,
// z = 40 and z = 90), the blocks between them solid buildings, on a navmesh cut for a bus. The bus
// stands on the west street at z = -30 facing north, its own obstacle cutting the mesh under it.
class StreetGrid : public testing::Test {
 protected:
  static constexpr float kStreet = 12.0f;

  void SetUp() override {
    auto& config = rig.world().CreateObject("Navmesh").AddComponent<engine::NavMeshConfig>();
    config.cellSize = 0.4f;
    config.agentRadius = 1.5f;
    auto& roads = rig.world().CreateObject("Roads").AddComponent<engine::NavMeshSurface>();
    roads.transform().SetLocalPosition({25.0f, 0.0f, 28.0f});
    roads.size = {50.0f + kStreet, 1.0f, 136.0f};
    Building("Block South", {25.0f, 3.0f}, {50.0f - kStreet, 62.0f});
    Building("Block Middle", {25.0f, 65.0f}, {50.0f - kStreet, 50.0f - kStreet});
    bus = &rig.Bus({0.0f, BusRig::kRideHeight, -30.0f}, [](VehicleController& v) {
      auto& own = v.gameObject().AddComponent<engine::NavMeshObstacle>();
      own.size = {2.5f, 3.0f, 12.0f};
    });
    rig.Steps(10);  // settle on the springs; the scene's navmesh builds
  }

  void Building(const std::string& name, glm::vec2 at, glm::vec2 size) {
    engine::GameObject& block = rig.Slab(name, {at.x, 5.0f, at.y}, {size.x, 10.0f, size.y});
    auto& cut = block.AddComponent<engine::NavMeshObstacle>();
    cut.size = {size.x, 10.0f, size.y};
    cut.center = {0.0f, 0.0f, 0.0f};
  }

  engine::GameObject& Stop(const std::string& name, glm::vec2 at) {
    return rig.Slab(name, {at.x, 1.5f, at.y}, {8.0f, 3.0f, 8.0f}, 0.0f, true);
  }

  float FlatDistanceTo(glm::vec2 at) const {
    const glm::vec3 p = BusRig::Position(*bus);
    return glm::length(glm::vec2{p.x - at.x, p.z - at.y});
  }

  BusRig rig;
  VehicleController* bus = nullptr;
};

TEST_F(StreetGrid, DrivesIntoTriggersRoundCornersAndBehindABlockThenStops) {
  struct Case {
    const char* name;
    glm::vec2 at;
  } cases[] = {
      {"Corner Stop", {25.0f, 40.0f}},  // right at the first crossing
      {"Back Stop", {50.0f, 5.0f}},     // right, right again: back south behind the block
  };
  for (const Case& c : cases) {
    Stop(c.name, c.at);
    const std::string reply = rig.Run(std::string("drive-to ") + c.name);
    EXPECT_TRUE(reply.starts_with(std::string("ok drive-to ") + c.name + " reached in ")) << reply;
    EXPECT_LT(FlatDistanceTo(c.at), 10.0f) << c.name;
    EXPECT_LT(bus->speed, 1.0f) << c.name;
    EXPECT_TRUE(bus->canControl) << c.name;
  }
  // Controls go back to the player: the console's keys drive the bus again.
  const glm::vec3 before = BusRig::Position(*bus);
  rig.Run("key accelerate down");
  rig.Seconds(2);
  EXPECT_GT(glm::distance(BusRig::Position(*bus), before), 0.5f);
}

TEST_F(StreetGrid, GoesRoundTheBlockRatherThanTurningInTheStreet) {
  // Facing south, 30 m short of the crossing: the stop is behind it, and a 12 m street is too
  // narrow for a bus to turn in.
  Stop("Corner Stop", {25.0f, 40.0f});
  bus->transform().SetPosition({0.0f, BusRig::kRideHeight, 10.0f});
  bus->transform().SetRotation(engine::QuatFromEulerDegrees({0.0f, 180.0f, 0.0f}));
  bus->ResetMotion();
  rig.Steps(10);
  const std::string reply = rig.Run("drive-to Corner Stop");
  EXPECT_TRUE(reply.starts_with("ok drive-to Corner Stop reached in ")) << reply;
}

TEST_F(StreetGrid, KeepsItsMeshInItsOwnGameOnly) {
  Stop("Corner Stop", {25.0f, 40.0f});
  BusRig other;  // a second game in the same process
  EXPECT_EQ(rig.kit().autopilotMesh, nullptr);
  EXPECT_TRUE(rig.Run("drive-to Corner Stop").starts_with("ok drive-to"));
  EXPECT_NE(rig.kit().autopilotMesh, nullptr);
  EXPECT_EQ(other.kit().autopilotMesh, nullptr);
  engine::Autopilot::ForgetMeshes(rig.world());
  EXPECT_EQ(rig.kit().autopilotMesh, nullptr);
}

TEST_F(StreetGrid, SaysWhereItStoppedWhenTheTargetIsWalledOff) {
  Stop("Courtyard", {25.0f, -3.0f});  // inside the south block
  const std::string reply = rig.Run("drive-to Courtyard 90");
  EXPECT_TRUE(reply.starts_with("error: drive-to Courtyard: stuck at (")) << reply;
  EXPECT_NE(reply.find(" m from the target"), std::string::npos) << reply;
  // It drove to the street beside the block rather than giving up on the spot.
  EXPECT_LT(FlatDistanceTo({25.0f, -3.0f}), 30.0f);
  EXPECT_LT(bus->speed, 5.0f);
}

TEST_F(StreetGrid, ReportsSuccessWhenTheTriggerTakesTheWheel) {
  Stop("Cut Scene Stop", {25.0f, 40.0f}).AddComponent<TakeControlOnEntry>();
  const std::string reply = rig.Run("drive-to Cut Scene Stop");
  EXPECT_TRUE(reply.starts_with("ok drive-to Cut Scene Stop reached in ")) << reply;
  EXPECT_FALSE(bus->canControl);
}

TEST_F(StreetGrid, StopsWhenControlIsTakenAwayOnTheWay) {
  Stop("Far Stop", {25.0f, 40.0f});
  // A trigger across the west street that takes the wheel before the corner.
  rig.Slab("Checkpoint", {0.0f, 1.5f, 10.0f}, {12.0f, 3.0f, 2.0f}, 0.0f, true)
      .AddComponent<TakeControlOnEntry>();
  const std::string reply = rig.Run("drive-to Far Stop");
  EXPECT_TRUE(reply.starts_with("error: drive-to Far Stop: control was taken away: stuck at ("))
      << reply;
  EXPECT_LT(BusRig::Position(*bus).z, 25.0f);
}

TEST_F(StreetGrid, BacksUpAndReplansWhenBlockedThenGivesUp) {
  // A barrier the navmesh knows nothing of (a solid box, no obstacle) across the west street.
  constexpr float kBarrier = 20.0f;  // z
  rig.Slab("Barrier", {0.0f, 1.5f, kBarrier}, {kStreet, 3.0f, 1.0f});
  engine::AutopilotSettings settings;
  engine::Autopilot pilot(rig.world(), bus->gameObject().ref(), settings);
  ASSERT_EQ(pilot.Start({0.0f, 0.0f, 30.0f}), engine::Autopilot::Status::Driving);
  float nearest = 1e9f, backed_up_to = 1e9f;
  int recoveries = 0;
  for (int step = 0; step < 6000 && pilot.status() == engine::Autopilot::Status::Driving; ++step) {
    pilot.Tick(engine::Clock::kFixedStep);
    rig.Steps(1);
    const float z = BusRig::Position(*bus).z;
    if (pilot.recoveries() > recoveries) {
      recoveries = pilot.recoveries();
      nearest = std::min(nearest, kBarrier - z);
    }
    if (recoveries > 0) backed_up_to = std::min(backed_up_to, z);
  }
  EXPECT_EQ(pilot.status(), engine::Autopilot::Status::GaveUp);
  EXPECT_EQ(pilot.recoveries(), settings.maxRecoveries);
  EXPECT_LT(nearest, 8.0f);  // it had driven up to the barrier (the bus's nose is 6 m ahead)
  EXPECT_LT(backed_up_to, kBarrier - nearest - settings.reverseDistance * 0.5f);
}

TEST_F(StreetGrid, RefusesTargetsItCannotDriveTo) {
  Stop("Hidden Stop", {25.0f, 40.0f}).SetActive(false);
  rig.Slab("Bollard", {0.0f, 0.5f, 0.0f}, {0.3f, 1.0f, 0.3f});
  struct Case {
    std::string line, reply;
  } cases[] = {
      {"drive-to Nowhere", "error: drive-to Nowhere: no object named \"Nowhere\""},
      {"drive-to Hidden Stop", "error: drive-to Hidden Stop: the object is hidden"},
      {"drive-to Bollard", "error: drive-to Bollard: the object has no trigger collider"},
      {"drive-to Bollard 0", "error: drive-to Bollard: expected a timeout in seconds > 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(rig.Run(c.line), c.reply);
  bus->canControl = false;
  Stop("Open Stop", {25.0f, 40.0f});
  EXPECT_EQ(rig.Run("drive-to Open Stop"),
            "error: drive-to Open Stop: the player vehicle is not under control");
}

}  // namespace
