/*
 * Checks the wheel ray against small Bullet collision worlds whose answers can be worked out by
 * hand or taken from Bullet's own ray test. Each test fills a RayWorld with Add and shoots rays
 * through Cast, which builds a WheelRaycaster for that world and its chassis. The cases cover
 * exact hits on a huge tilted box, the choice of the nearest solid, and the shapes and starting
 * points where Bullet's answer is the reference.
 */
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/CollisionGroups.h"
#include "platform/vehicle/WheelRaycaster.h"

namespace {

namespace groups = engine::collision_groups;

// A bare collision world with a chassis box the rays start in.
struct RayWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  // Initialised through Add, so it must stay declared after world, shapes and objects, which Add
  // uses. The half extents make it span y 1 to 3, so a ray from y 2 at the origin starts inside
  // it.
  btCollisionObject& chassis = Add(new btBoxShape({1, 1, 3}), {0, 2, 0}, groups::kVehicle);

  // Takes ownership of the shape. The returned reference survives later calls, because the vector
  // holds pointers and growing it does not move the objects.
  btCollisionObject& Add(btCollisionShape* shape, const btVector3& at, int group,
                         const btQuaternion& turn = btQuaternion::getIdentity()) {
    shapes.emplace_back(shape);
    auto& object = objects.emplace_back(std::make_unique<btCollisionObject>());
    object->setCollisionShape(shape);
    object->setWorldTransform(btTransform(turn, at));
    world.addCollisionObject(object.get(), group, groups::kAll);
    return *object;
  }

  // The wheel ray's answer, or a negative fraction when it meets nothing.
  btVehicleRaycaster::btVehicleRaycasterResult Cast(const btVector3& from, const btVector3& to) {
    engine::WheelRaycaster rays(world, chassis);
    btVehicleRaycaster::btVehicleRaycasterResult result;
    if (!rays.castRay(from, to, result)) result.m_distFraction = -1;
    return result;
  }
};

TEST(WheelRaycaster, MeetsATiltedKilometreSlabExactlyWhereItsTopIs) {
  RayWorld w;
  const float tilt = 0.1f;  // radians, about x
  w.Add(new btBoxShape({1000, 0.5f, 1000}), {0, -0.5f, 0}, groups::kStatic,
        btQuaternion(btVector3(1, 0, 0), tilt));
  for (const float z : {-300.0f, -2.0f, 0.0f, 5.0f, 400.0f}) {
    // At x 3 the ray passes beside the chassis, which ends at x 1, and 60 m up and down covers the
    // slab's height at each z tried.
    const btVector3 from(3, 60, z), to(3, -60, z);
    const auto hit = w.Cast(from, to);
    ASSERT_GE(hit.m_distFraction, 0) << z;
    // The top face holds the slab's centre raised by half its height along the face's normal.
    const btVector3 up(0, std::cos(tilt), std::sin(tilt));
    const btVector3 on_top = btVector3(0, -0.5f, 0) + up * 0.5f;
    // The face drops as z grows. With tilt 0.1, on_top is about (0, -0.0025, 0.05), so z 400 gives
    // about -40.13 and z -300 about 30.10.
    const float height = on_top.y() - (z - on_top.z()) * std::tan(tilt);
    EXPECT_NEAR(hit.m_hitPointInWorld.y(), height, 1e-3f) << "at z " << z;
    EXPECT_NEAR(hit.m_hitNormalInWorld.dot(up), 1.0f, 1e-5f);
  }
}

TEST(WheelRaycaster, KeepsTheNearestSolidAndLeavesOutTriggersAndItsOwnBody) {
  struct Case {
    const char* name;
    int group;
    btVector3 at;
    float expected_y;  // of the hit; NAN for none
  };
  // The small box is 0.25 high either side of its centre, so at y 0.2 its top is 0.45. The other
  // two cases must fall through to the road at 0.
  const Case cases[] = {
      {"a kerb above the road is nearer", groups::kStatic, {0, 0.2f, 0}, 0.45f},
      {"a trigger pad is passed through", groups::kTrigger, {0, 0.2f, 0}, 0.0f},
      {"a box beside the ray is missed", groups::kStatic, {5, 0.2f, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    RayWorld w;
    w.Add(new btBoxShape({50, 0.5f, 50}), {0, -0.5f, 0}, groups::kStatic);  // road, top at 0
    w.Add(new btBoxShape({1, 0.25f, 1}), c.at, c.group);
    const auto hit = w.Cast({0, 2, 0}, {0, -2, 0});  // from inside the chassis
    ASSERT_GE(hit.m_distFraction, 0) << c.name;
    EXPECT_NEAR(hit.m_hitPointInWorld.y(), c.expected_y, 1e-4f) << c.name;
  }
  RayWorld empty;
  EXPECT_LT(empty.Cast({0, 2, 0}, {0, -2, 0}).m_distFraction, 0) << "only its own body";
}

// Shapes other than boxes, and a ray that starts inside a box, are Bullet's own ray test.
TEST(WheelRaycaster, OtherShapesAndRaysFromInsideABoxAnswerAsBulletDoes) {
  RayWorld w;
  w.Add(new btSphereShape(1.0f), {0, -1.0f, 0}, groups::kStatic);
  w.Add(new btBoxShape({2, 2, 2}), {10, 0, 0}, groups::kStatic);
  const struct {
    btVector3 from, to;
  } rays[] = {{{0.3f, 2, 0}, {0.3f, -2, 0}}, {{10, 1, 0}, {10, -5, 0}}};
  for (const auto& ray : rays) {
    btCollisionWorld::ClosestRayResultCallback bullet(ray.from, ray.to);
    // The fractions are compared almost bit for bit, so the reference ray has to use this
    // particular convex test.
    bullet.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    bullet.m_collisionFilterMask = groups::kRayMask;
    w.world.rayTest(ray.from, ray.to, bullet);
    const auto hit = w.Cast(ray.from, ray.to);
    ASSERT_EQ(hit.m_distFraction >= 0, bullet.hasHit());
    // A miss is -1 from Cast but stays 1 in Bullet's callback, so the fractions can be compared
    // only on a hit.
    if (bullet.hasHit()) {
      EXPECT_FLOAT_EQ(hit.m_distFraction, bullet.m_closestHitFraction);
    }
  }
}

}  // namespace
