/*
 * Checks that a bus described in scene JSON can be parsed, built and driven, and that a field of
 * the wrong kind gives an error saying where it is. Both tests pass a controller's JSON to Parse,
 * which sets it in a fixed coach scene and returns either a scene definition or an error text. The
 * parser looks components up in the type registry, so SetUp has to register the physics and
 * vehicle types first.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "BusRig.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/VehicleTypes.h"

namespace {

using engine::VehicleController;

class VehicleSceneFile : public testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterPhysicsTypes(engine::Types());
    engine::RegisterVehicleTypes(engine::Types());
  }
  static std::variant<engine::SceneDef, std::string> Parse(const std::string& controller) {
    // The controller text is pasted in as the third component, so it must be one whole JSON object
    // without a trailing comma.
    return engine::ParseScene(R"({"objects": [{"name": "Coach", "layer": "Vehicle",
      "position": [0, 1, 0], "components": [
        {"type": "Rigidbody", "mass": 14000},
        {"type": "BoxCollider", "size": [2.5, 3, 14], "center": [0, 1.5, 0]},
        )" + controller + R"(],
      "children": [{"name": "Body", "children": [
        {"name": "W0"}, {"name": "W1"}, {"name": "W2"}, {"name": "W3"}, {"name": "W4"},
        {"name": "W5"}]}]}]})",
                              "scenes/coach.json", engine::Types());
  }
};

// A three-axle coach: two driven rear axles, wheels a little smaller than the defaults.
TEST_F(VehicleSceneFile, AuthoredWheelsCarryAndDriveTheCoach) {
  auto result = Parse(R"({"type": "VehicleController", "maxspeed": 80,
      "wheelPositions": [[-1.1, 0, 4], [1.1, 0, 4], [-1.1, 0, -2.5], [1.1, 0, -2.5],
                         [-1.1, 0, -4], [1.1, 0, -4]],
      "drivenWheels": [2, 3, 4, 5], "wheelRadius": 0.45,
      "wheelNames": ["W0", "W1", "W2", "W3", "W4", "W5"]})");
  // The error text is read only when the assertion fails; on success the variant holds no string
  // and std::get would throw.
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result)) << std::get<std::string>(result);
  BusRig rig;
  rig.world().WakeScene(engine::BuildScene(rig.world(), std::get<engine::SceneDef>(result)));
  engine::GameObject& coach = *rig.world().FindByName("Coach");
  VehicleController& controller = *coach.GetComponent<VehicleController>();
  rig.Seconds(2);
  EXPECT_EQ(controller.WheelsOnGround(), 6);
  // A resting wheel's centre is one radius above the ground, so the authored 0.45 must show at the
  // node that the last wheel name points to.
  EXPECT_NEAR(rig.world().FindByPath("Coach/Body/W5")->transform().position().y, 0.45f, 0.03f);
  rig.Run("key accelerate down");
  rig.Seconds(60);
  // The key is still down after the 60 seconds, so the coach should hold its authored maxspeed,
  // between 78 and 82.
  EXPECT_NEAR(controller.speed, 80.0f, 2.0f);
}

TEST_F(VehicleSceneFile, AWrongKindOfValueNamesTheFileObjectAndField) {
  auto result = Parse(R"({"type": "VehicleController", "wheelPositions": [1, 2, 3]})");
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_NE(std::get<std::string>(result).find(
                "scenes/coach.json: object \"Coach\", component VehicleController, field "
                "\"wheelPositions\""),
            std::string::npos)
      << std::get<std::string>(result);
}

}  // namespace
