#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "PhysicsScene.h"

namespace {

using engine::GameObject;

// A tumbling heap, a kinematic sweeper and a trigger, stepped from scratch; the answer is a hash
// of the bits of every final position and rotation.
uint64_t RunHeap() {
  PhysicsScene scene;
  scene.Ground();
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 12; ++i) {
    const float f = static_cast<float>(i);
    GameObject& crate = scene.Crate("Crate", {0.3f * f - 1.5f, 1 + 1.1f * f, 0.17f * f});
    crate.transform().SetLocalEulerAngles({7 * f, 13 * f, 3 * f});
    crate.SetActive(false);  // rejoin at the turned pose
    crate.SetActive(true);
    bodies.push_back(&crate);
  }
  bodies.push_back(&scene.Ball("Ball", {4, 6, 0}, 0.7f));
  PhysicsScene::Body(*bodies.back()).SetVelocity({-3, 0, 0.5f});
  GameObject& sweeper = scene.Crate("Sweeper", {-8, 0.5f, 0}, {1, 1, 6}, 1, true);
  scene.Volume("Zone", {0, 1, 0}, glm::vec3(3));
  for (int step = 0; step < 300; ++step) {
    sweeper.transform().localPosition.x = -8 + 0.04f * static_cast<float>(step);
    scene.Steps(1);
  }
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  auto mix = [&hash](float value) {
    hash = (hash ^ std::bit_cast<uint32_t>(value)) * 1099511628211ull;
  };
  for (const GameObject* body : bodies) {
    const glm::vec3 p = body->transform().position();
    const glm::quat q = body->transform().rotation();
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(v);
  }
  return hash;
}

TEST(PhysicsDeterminism, TheSameStepsGiveTheSameFinalPoses) { EXPECT_EQ(RunHeap(), RunHeap()); }

}  // namespace
