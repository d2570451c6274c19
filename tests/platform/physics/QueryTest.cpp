/*
 * Asks the physics world what a ray or a sphere meets and checks the answers against box faces
 * worked out by hand. Objects join the simulation as they are built, so the queries run without a
 * single step. The cases also cover what a query passes over: triggers, groups masked out, and
 * field changes not yet applied.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/CollisionGroups.h"

namespace {

using engine::GameObject;

TEST(PhysicsRayCast, FindsTheFirstSolidObjectAndSkipsTriggers) {
  PhysicsScene scene;
  // The zone spans z = 2 to 4, ahead of the wall, so a ray that counted triggers would stop at 2.
  scene.Volume("Zone", {0, 0, 3}, glm::vec3(2));
  GameObject& near = scene.Wall("Near", {0, 0, 6}, glm::vec3(2));
  scene.Wall("Far", {0, 0, 12}, glm::vec3(2));
  auto hit = scene.physics.RayCast({0, 0, 0}, {0, 0, 2}, 50);  // direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &near);
  // The wall's front face is at 6 - 1 = 5. The distance is in metres, not in multiples of the
  // direction, which would give 2.5.
  EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 5.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST(PhysicsRayCast, MissesBeyondItsLengthAndRefusesAZeroDirection) {
  PhysicsScene scene;
  scene.Wall("Wall", {0, 0, 6}, glm::vec3(2));
  // The front face is at z = 5, so a length of 4.9 ends just short of it.
  EXPECT_FALSE(scene.physics.RayCast({0, 0, 0}, {0, 0, 1}, 4.9f));
  EXPECT_FALSE(scene.physics.RayCast({0, 0, 0}, {0, 0, 0}, 50));
  EXPECT_FALSE(scene.physics.RayCast({0, 0, 0}, {0, 0, -1}, 50));
}

TEST(PhysicsRayCast, AMaskPicksTheGroupsItMeets) {
  PhysicsScene scene;
  GameObject& bus = scene.Crate("Bus", {0, 0, 3}, glm::vec3(2), 1, true);
  bus.set_layer("Vehicle");
  bus.SetActive(false);  // the layer picks the group when the body is made
  bus.SetActive(true);
  GameObject& wall = scene.Wall("Wall", {0, 0, 8}, glm::vec3(2));
  namespace groups = engine::collision_groups;
  auto all = scene.physics.RayCast({0, 0, 0}, {0, 0, 1}, 50);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->object, &bus);
  // Clearing the vehicle bit lets the ray pass through the bus at z = 2 to 4 and reach the wall's
  // face at 7.
  auto world =
      scene.physics.RayCast({0, 0, 0}, {0, 0, 1}, 50, groups::kRayMask & ~groups::kVehicle);
  ASSERT_TRUE(world);
  EXPECT_EQ(world->object, &wall);
}

TEST(PhysicsCollider, ApplyTakesChangedFieldsIntoTheSimulation) {
  PhysicsScene scene;
  GameObject& wall = scene.Wall("Wall", {0, 0, 6}, glm::vec3(2));
  auto& box = *wall.GetComponent<engine::BoxCollider>();
  // Writing the field alone leaves the old shape in place: the face stays at 6 - 1 = 5 until Apply
  // moves it to 6 - 2 = 4.
  box.size = glm::vec3(4);
  EXPECT_NEAR(scene.physics.RayCast({0, 0, 0}, {0, 0, 1}, 50)->distance, 5.0f, 1e-3f);
  box.Apply();
  EXPECT_NEAR(scene.physics.RayCast({0, 0, 0}, {0, 0, 1}, 50)->distance, 4.0f, 1e-3f);
}

TEST(PhysicsOverlapSphere, ListsSolidObjectsTouchingItOnceEachInIdOrder) {
  PhysicsScene scene;
  GameObject& crate = scene.Crate("Crate", {2, 0, 0});
  PhysicsScene::Body(crate).SetUseGravity(false);
  GameObject& wall = scene.Built("Wall", {-3, 0, 0}, [](GameObject& object) {
    object.AddComponent<engine::BoxCollider>().size = glm::vec3(2);
    object.AddComponent<engine::SphereCollider>().radius = 1;  // two colliders, one object
  });
  scene.Wall("Far", {0, 0, 20}, glm::vec3(2));
  scene.Volume("Zone", {0, 0, 0}, glm::vec3(2));
  // The crate's nearest face is 1.5 m away and the wall's 2 m, both within 2.5, while the far wall
  // starts at 19. The crate was created first, so it comes first.
  const auto found = scene.physics.OverlapSphere({0, 0, 0}, 2.5f);
  EXPECT_EQ(found, (std::vector<GameObject*>{&crate, &wall}));
  EXPECT_TRUE(scene.physics.OverlapSphere({0, 0, 0}, 0).empty());
}

}  // namespace
