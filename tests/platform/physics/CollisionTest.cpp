/*
 * Tests when bodies report CollisionEnter, by letting ContactLog components write to a shared
 * journal while the physics scene steps. Each entry reads as the logging object, the event and the
 * other object, so one meeting of two logging bodies gives two entries.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using engine::GameObject;

TEST(PhysicsCollision, EntersOncePerPairWhileTheBodiesKeepTouching) {
  PhysicsScene scene;
  std::vector<std::string> journal;
  scene.Ground().AddComponent<ContactLog>(journal);
  GameObject& a = scene.Crate("A", {0, 2, 0});
  GameObject& b = scene.Crate("B", {5, 3, 0});
  a.AddComponent<ContactLog>(journal);
  b.AddComponent<ContactLog>(journal);
  scene.Steps(150);  // fall, bounce, settle
  EXPECT_EQ(CountOf(journal, "Ground:CollisionEnter:A"), 1);
  EXPECT_EQ(CountOf(journal, "A:CollisionEnter:Ground"), 1);
  EXPECT_EQ(CountOf(journal, "Ground:CollisionEnter:B"), 1);
  EXPECT_EQ(CountOf(journal, "B:CollisionEnter:Ground"), 1);
  // Two pairs with two sides each make four. The total also rules out an entry between A and B,
  // which start 5 m apart.
  EXPECT_EQ(journal.size(), 4u);
}

// Two wheels' worth of colliders under one body make several Bullet manifolds for one pair.
TEST(PhysicsCollision, ABodyOfSeveralCollidersEntersOnce) {
  PhysicsScene scene;
  std::vector<std::string> journal;
  scene.Ground();
  GameObject& bus = scene.world.CreateObject("Bus");
  // Held inactive until both axles hang under it, so the body becomes active with its full set of
  // colliders.
  bus.SetActive(false);
  bus.transform().SetLocalPosition({0, 1, 0});
  bus.AddComponent<engine::Rigidbody>();
  bus.AddComponent<ContactLog>(journal);
  for (float z : {-3.0f, 3.0f}) {
    GameObject& axle = scene.world.CreateObject("Axle", &bus);
    axle.transform().SetLocalPosition({0, 0, z});
    axle.AddComponent<engine::BoxCollider>().size = {2, 0.5f, 1};
  }
  bus.SetActive(true);
  scene.Steps(100);
  ASSERT_LT(bus.transform().position().y, 0.5f);  // it landed on both axles
  // Both axles touch the ground, yet the count is per pair of bodies, so it stays at one.
  EXPECT_EQ(CountOf(journal, "Bus:CollisionEnter:Ground"), 1);
}

TEST(PhysicsCollision, KinematicBodiesMeetingGiveNoCollision) {
  PhysicsScene scene;
  std::vector<std::string> journal;
  scene.Crate("A", {0, 0, 0}, glm::vec3(1), 1, true).AddComponent<ContactLog>(journal);
  // The crates are 1 m wide and their centres 0.5 m apart, so they overlap from the first step and
  // the empty journal is not for want of contact.
  scene.Crate("B", {0.5f, 0, 0}, glm::vec3(1), 1, true).AddComponent<ContactLog>(journal);
  scene.Steps(3);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
