/*
 * Steps a small world frame by frame and checks camera components by the offsets and transforms
 * they leave behind, with no renderer involved. The shake test samples the offset after single
 * frames, while the rig test aims an orbit camera and a minimap at one bus, lets a second pass and
 * compares position, aim and heading.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../TestWorld.h"
#include "platform/render/CameraOrbit.h"
#include "platform/render/CameraShake.h"
#include "platform/render/Minimap.h"

namespace engine {
namespace {

TEST(CameraShakeTest, ShakesThenSettlesAfterItsDuration) {
  TestWorld test;
  auto& shake = test.world.CreateObject("Camera").AddComponent<CameraShake>();
  shake.duration = 0.5f;
  EXPECT_EQ(shake.offset(), glm::vec3(0));
  shake.Shake();
  float largest = 0;
  for (int i = 0; i < 20; ++i) {
    test.Frames(1);
    largest = std::max(largest, glm::length(shake.offset()));
    // Bounds the length of the offset, not one axis: magnitude on two axes at once would give
    // about 1.41 times magnitude, still under 1.5.
    EXPECT_LE(glm::length(shake.offset()), shake.magnitude * 1.5f);
  }
  EXPECT_GT(largest, 0.05f);
  test.Seconds(0.25);
  EXPECT_FALSE(shake.shaking());
  EXPECT_EQ(shake.offset(), glm::vec3(0));

  // Hidden in the middle of a shake and shown again: still, not frozen off-centre.
  shake.Shake();
  test.Frames(3);
  shake.gameObject().SetActive(false);
  shake.gameObject().SetActive(true);
  test.Frames(1);
  EXPECT_EQ(shake.offset(), glm::vec3(0));
}

TEST(CameraRigTest, OrbitLooksAtItsTargetAndMinimapHangsAboveIt) {
  TestWorld test;
  GameObject& bus = test.world.CreateObject("Bus");
  bus.transform().SetLocalPosition({10, 0, 5});
  bus.transform().SetLocalEulerAngles({0, 90, 0});  // heading +X

  GameObject& garage = test.world.CreateObject("GarageCamera");
  auto& orbit = garage.AddComponent<CameraOrbit>();
  orbit.target = bus.ref();
  orbit.speed = 90;
  GameObject& map = test.world.CreateObject("MinimapCamera");
  auto& minimap = map.AddComponent<Minimap>();
  minimap.target = bus.ref();
  test.Seconds(1);

  const glm::vec3 eye = garage.transform().position();
  const glm::vec3 aim = bus.transform().position() + glm::vec3(0, orbit.lookHeight, 0);
  // Measured in the ground plane, x and z, so the eye's height does not count.
  EXPECT_NEAR(glm::distance(glm::vec2(eye.x, eye.z), glm::vec2(10, 5)), orbit.distance, 1e-3);
  EXPECT_NEAR(orbit.yaw, 90, 2) << "a second at 90 degrees a second";
  EXPECT_GT(glm::dot(garage.transform().forward(), glm::normalize(aim - eye)), 0.9999f);

  EXPECT_NEAR(glm::distance(map.transform().position(), glm::vec3(10, minimap.height, 5)), 0, 1e-4);
  EXPECT_GT(glm::dot(map.transform().forward(), glm::vec3(0, -1, 0)), 0.9999f);
  // Up needs its own check: a camera looking straight down passes the line above whichever way it
  // is turned about the vertical.
  EXPECT_GT(glm::dot(map.transform().up(), glm::vec3(1, 0, 0)), 0.9999f)
      << "the bus's heading points up the map";
}

}  // namespace
}  // namespace engine
