/*
 * Drives the vehicle console commands as text lines and checks both the replies and what happens
 * to the simulation. The fixture registers a small component whose fields name a bus and a crate,
 * since teleport finds its object through a registered class and field name. Key and steer lines
 * end up in the console source of the driving input, which the bus then follows as frames run. The
 * last test plays one script on two separate engines and compares the final poses bit by bit.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "BusRig.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/VehicleTypes.h"

namespace {

using engine::DrivingSource;
using engine::VehicleController;

// A scene controller that keeps its bus in a field, as the game's do.
class BusHolder : public engine::Component {
 public:
  // The teleport tests address these fields by their registered names, as in "BusHolder.bus".
  engine::ObjectRef bus;
  engine::ObjectRef crate;
  // Build leaves this unset on purpose: it is the case of a field that exists but names no object.
  engine::ObjectRef nothing;
  // A registered field of the wrong kind, for the "is not an object field" error.
  std::string label = "holder";
};

class VehicleCommands : public testing::Test {
 protected:
  void SetUp() override {
    // The names given here are what console lines are matched against, so registration has to come
    // before the first Run that uses them.
    engine::Types()
        .Register<BusHolder>("BusHolder")
        .Field("bus", &BusHolder::bus)
        .Field("crate", &BusHolder::crate)
        .Field("nothing", &BusHolder::nothing)
        .Optional("label", &BusHolder::label);
    engine::RegisterVehicleTypes(engine::Types());
  }

  // A rig with a bus and a loose box, both named by a BusHolder.
  struct Scene {
    BusRig rig;
    VehicleController* bus = nullptr;
    engine::GameObject* crate = nullptr;
  };
  static void Build(Scene& scene) {
    scene.bus = &scene.rig.Bus();
    scene.crate = &scene.rig.world().CreateObject("Crate");
    // Inactive while it is put together, because a collider takes its size and place when it joins
    // the simulation.
    scene.crate->SetActive(false);
    // Well to the side of the bus at the origin, so the two do not touch.
    scene.crate->transform().SetLocalPosition({20.0f, 0.5f, 0.0f});
    scene.crate->AddComponent<engine::BoxCollider>();
    scene.crate->AddComponent<engine::Rigidbody>().mass = 50.0f;
    scene.crate->SetActive(true);
    auto& holder = scene.rig.world().CreateObject("Holder").AddComponent<BusHolder>();
    holder.bus = scene.bus->gameObject().ref();
    holder.crate = scene.crate->ref();
  }
};

TEST_F(VehicleCommands, KeyAndSteerFeedTheConsoleSource) {
  BusRig rig;
  // A function rather than a stored value, so each check reads the state left by the latest
  // command.
  const auto console = [&] { return rig.kit().input.Of(DrivingSource::Console); };
  EXPECT_EQ(rig.Run("key accelerate down"), "ok");
  EXPECT_EQ(console().throttle, 1.0f);
  EXPECT_EQ(rig.Run("key accelerate up"), "ok");
  EXPECT_EQ(console().throttle, 0.0f);
  EXPECT_EQ(rig.Run("key left down"), "ok");
  EXPECT_EQ(rig.Run("steer 0.25"), "ok");
  // The left key is still held, and key and analog steer add up within one source: -1 + 0.25 =
  // -0.75.
  EXPECT_FLOAT_EQ(console().steer, -0.75f);
  EXPECT_EQ(rig.Run("key handbrake down"), "ok");
  EXPECT_TRUE(console().handbrake);
  EXPECT_EQ(rig.Run("key brake down"), "ok");
  EXPECT_EQ(console().brake, 1.0f);
}

struct BadLine {
  std::string line;
  std::string reply;
};

// VehicleCommands already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class VehicleCommandErrors : public VehicleCommands, public testing::WithParamInterface<BadLine> {};

TEST_P(VehicleCommandErrors, SayWhatWasExpected) {
  Scene scene;
  Build(scene);
  EXPECT_EQ(scene.rig.Run(GetParam().line), "error: " + GetParam().reply);
}

// Each line breaks one rule: missing arguments give the usage text, while a bad argument is named
// and quoted back. Numbers must use up their whole word, so "0.5x" is refused, and "nan" is
// refused although number parsers commonly accept it.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleCommandErrors,
    testing::Values(
        BadLine{"key", "usage: key accelerate|brake|left|right|handbrake down|up"},
        BadLine{"key accelerate", "usage: key accelerate|brake|left|right|handbrake down|up"},
        BadLine{"key jump down",
                "key: expected accelerate, brake, left, right or handbrake, got \"jump\""},
        BadLine{"key brake sideways", "key: expected down or up, got \"sideways\""},
        BadLine{"steer", "steer: expected a number from -1 (left) to 1 (right), got \"\""},
        BadLine{"steer 1.5", "steer: expected a number from -1 (left) to 1 (right), got \"1.5\""},
        BadLine{"steer 0.5x", "steer: expected a number from -1 (left) to 1 (right), got \"0.5x\""},
        BadLine{"steer nan", "steer: expected a number from -1 (left) to 1 (right), got \"nan\""},
        BadLine{"teleport", "usage: teleport Class.field X Y Z [YAW]"},
        BadLine{"teleport BusHolder.bus 1 2", "usage: teleport Class.field X Y Z [YAW]"},
        BadLine{"teleport BusHolder.bus 1 two 3", "teleport: expected a number for Y, got \"two\""},
        BadLine{"teleport BusHolder.bus 1 2 3 left",
                "teleport: expected a number for YAW (degrees), got \"left\""},
        BadLine{"teleport BusHolderbus 1 2 3",
                "teleport: expected Class.field, got \"BusHolderbus\""},
        BadLine{"teleport Nobody.bus 1 2 3", "teleport: unknown class \"Nobody\""},
        BadLine{"teleport BusHolder.car 1 2 3", "teleport: BusHolder has no field \"car\""},
        BadLine{"teleport BusHolder.label 1 2 3",
                "teleport: BusHolder.label is not an object field"},
        BadLine{"teleport BusHolder.nothing 1 2 3", "teleport: BusHolder.nothing names no object"}),
    [](const testing::TestParamInfo<BadLine>& param) {
      // Test names may hold only letters, digits and underscores and must be unique. "steer 1.5"
      // at index 5 becomes "steer_1_5_5"; the index keeps apart lines that look alike once their
      // punctuation is replaced. The cast is needed because isalnum is undefined for negative char
      // values.
      std::string name;
      for (char c : param.param.line) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name + "_" + std::to_string(param.index);
    });

TEST_F(VehicleCommands, TeleportPutsAMovingBusDownAtRest) {
  Scene scene;
  Build(scene);
  BusRig& rig = scene.rig;
  rig.Run("key accelerate down");
  rig.Seconds(8);
  ASSERT_GT(scene.bus->speed, 20.0f);
  // A held key would outlive the teleport and drive the bus off its new place during the three
  // seconds below.
  rig.Run("key accelerate up");
  // The arguments are X, Y, Z and yaw in degrees. Y is the ride height, so the bus neither drops
  // nor is pushed up on arrival.
  EXPECT_EQ(rig.Run("teleport BusHolder.bus 50 0.85 60 90"), "ok");
  EXPECT_EQ(glm::length(scene.bus->gameObject().GetComponent<engine::Rigidbody>()->velocity()),
            0.0f);
  rig.Seconds(3);
  EXPECT_LT(glm::length(BusRig::Position(*scene.bus) - glm::vec3(50.0f, 0.85f, 60.0f)), 0.05f);
  // A yaw of 90 degrees turns +Z to +X; 0.999 allows about 2.6 degrees of error.
  EXPECT_GT(glm::dot(scene.bus->transform().forward(), glm::vec3(1, 0, 0)), 0.999f);
  EXPECT_EQ(rig.Run("get VehicleController.speed"), "ok 0");
}

TEST_F(VehicleCommands, TeleportStopsAPlainBodyAndKeepsItsRotationWithoutYaw) {
  Scene scene;
  Build(scene);
  engine::Rigidbody& body = *scene.crate->GetComponent<engine::Rigidbody>();
  body.SetVelocity({5.0f, 0.0f, 0.0f});
  const glm::quat turned = engine::QuatFromEulerDegrees({0.0f, 30.0f, 0.0f});
  scene.crate->transform().SetRotation(turned);
  EXPECT_EQ(scene.rig.Run("teleport BusHolder.crate -20 0.5 10"), "ok");
  EXPECT_EQ(glm::length(body.velocity()), 0.0f);
  EXPECT_EQ(scene.crate->transform().position(), glm::vec3(-20.0f, 0.5f, 10.0f));
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_GT(std::abs(glm::dot(scene.crate->transform().rotation(), turned)), 0.9999f);
}

// The same console script on two fresh engines: bit for bit the same bus at the end.
uint64_t PlayScript() {
  BusRig rig;
  VehicleController& bus = rig.Bus();
  // The script runs for 900 frames in total and covers throttle, steering both ways, brake and
  // handbrake, so a difference in any of them can build up into the final pose.
  for (const char* line : {"key accelerate down", "frames 300", "steer 0.6", "frames 240",
                           "key left down", "steer -0.2", "frames 180", "key accelerate up",
                           "key brake down", "frames 120", "key handbrake down", "frames 60"}) {
    EXPECT_EQ(rig.Run(line), "ok") << line;
  }
  const glm::vec3 position = BusRig::Position(bus);
  const glm::quat rotation = bus.transform().rotation();
  float values[7] = {position.x, position.y, position.z, rotation.w,
                     rotation.x, rotation.y, rotation.z};
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over the raw bits
  unsigned char bytes[sizeof(values)];
  // Seven floats leave no padding, so the hash covers pose bits alone. Comparing bits instead of
  // values makes even a last-digit difference show.
  std::memcpy(bytes, values, sizeof(values));
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  EXPECT_GT(glm::length(position), 20.0f);  // it went somewhere
  return hash;
}

// Both runs share one process, so state that leaks from the first engine into the second would
// show up here too.
TEST_F(VehicleCommands, SameScriptSameFinalPose) { EXPECT_EQ(PlayScript(), PlayScript()); }

}  // namespace
