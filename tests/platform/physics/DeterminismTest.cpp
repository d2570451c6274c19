// Golden determinism of the physics: a scripted scene stepped a fixed number of times hashes to
// the value stored in tests/golden (regenerate as tests/support/Golden.h says).
#include <gtest/gtest.h>

#include "../../support/Golden.h"
#include "PhysicsScene.h"
#include "platform/physics/StateHash.h"

namespace {

using engine::GameObject;

// A tumbling heap, a kinematic sweeper and a trigger, stepped from scratch for 300 steps; every
// body's pose and motion goes into the hash every 30 steps.
std::string RunHeap() {
  PhysicsScene scene;
  scene.Ground();
  for (int i = 0; i < 12; ++i) {
    const float f = static_cast<float>(i);
    GameObject& crate = scene.Crate("Crate", {0.3f * f - 1.5f, 1 + 1.1f * f, 0.17f * f});
    crate.transform().SetLocalEulerAngles({7 * f, 13 * f, 3 * f});
    crate.SetActive(false);  // rejoin at the turned pose
    crate.SetActive(true);
  }
  GameObject& ball = scene.Ball("Ball", {4, 6, 0}, 0.7f);
  PhysicsScene::Body(ball).SetVelocity({-3, 0, 0.5f});
  GameObject& sweeper = scene.Crate("Sweeper", {-8, 0.5f, 0}, {1, 1, 6}, 1, true);
  scene.Volume("Zone", {0, 1, 0}, glm::vec3(3));
  engine::StateHash hash;
  for (int step = 0; step < 300; ++step) {
    sweeper.transform().SetLocalPosition({-8 + 0.04f * static_cast<float>(step),
                                          sweeper.transform().localPosition().y,
                                          sweeper.transform().localPosition().z});
    scene.Steps(1);
    if ((step + 1) % 30 == 0) hash.AddBodies(scene.world);
  }
  return hash.Hex();
}

TEST(GoldenDeterminism, PhysicsHeapHashesToItsStoredValue) {
  EXPECT_TRUE(MatchesGolden("physics_heap", RunHeap()));
}

TEST(GoldenDeterminism, PhysicsHeapHashesAlikeTwiceInOneProcess) {
  EXPECT_EQ(RunHeap(), RunHeap());
}

}  // namespace
