// The chase camera behind the bus, with and without a wall between the bus and its place.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "BusRig.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/DrivingCamera.h"

namespace {

struct WallCase {
  const char* name;
  float wall_z;  // metres behind the bus (its origin at z = 0), 0 for no wall
  float wall_y;  // its centre's height
  float height;  // metres: a wall stands on the road, a canopy hangs over it
};

class DrivingCameraRay : public testing::TestWithParam<WallCase> {};

// Where the world stands between the bus and the camera's place, the camera comes in along the
// ray from the bus to just short of it, never into it; with nothing there it keeps its distance.
TEST_P(DrivingCameraRay, EndsClearOfTheWorld) {
  const WallCase c = GetParam();
  BusRig rig;
  engine::VehicleController& bus = rig.Bus();
  if (c.wall_z != 0.0f) rig.Slab("Wall", {0.0f, c.wall_y, c.wall_z}, {20.0f, c.height, 1.0f});
  engine::GameObject& holder = rig.world().CreateObject("Camera");
  holder.AddComponent<engine::DrivingCamera>().target = bus.gameObject().ref();
  rig.Seconds(2);
  const glm::vec3 camera = holder.transform().position();
  const glm::vec3 pivot = BusRig::Position(bus) + glm::vec3(0.0f, 2.0f, 0.0f);
  if (c.wall_z == 0.0f) {
    EXPECT_NEAR(glm::length(camera - pivot), glm::length(glm::vec3(0.0f, 3.5f, 14.0f)), 0.5f);
    return;
  }
  EXPECT_GT(camera.z, c.wall_z + 0.5f) << "on the bus's side of the wall, clear of it";
  EXPECT_LT(glm::length(camera - pivot), 14.0f);
  const auto hit = rig.world().services().physics->RayCast(pivot, glm::normalize(camera - pivot),
                                                           glm::length(camera - pivot));
  EXPECT_FALSE(hit.has_value()) << "nothing between the bus and the camera";
}

INSTANTIATE_TEST_SUITE_P(Cases, DrivingCameraRay,
                         testing::Values(WallCase{"OpenRoad", 0.0f, 0.0f, 0.0f},
                                         WallCase{"WallBehind", -8.0f, 4.0f, 8.0f},
                                         WallCase{"CanopyOverhead", -5.0f, 4.5f, 1.0f}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
