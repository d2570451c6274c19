#include "platform/vehicle/WheelRaycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/CollisionGroups.h"

namespace engine {
namespace {

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& own_body)
      : ClosestRayResultCallback(from, to), chassis(own_body) {
    // Bullet's default ray-versus-box test errs by a share of the box's size: on a 2 km ground
    // slab that is a 20 cm step under every wheel.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((proxy->m_collisionFilterGroup & collision_groups::kRayMask) == 0) return false;
    return proxy->m_clientObject != &chassis;
  }
  const btCollisionObject& chassis;
};

enum class BoxRay { Miss, Enters, StartsInside };

// Where the segment from `from` to `to` first enters the box (slab test in the box's frame):
// the fraction along it and the face's outward normal in world space.
BoxRay EntersBox(const btBoxShape& box, const btTransform& pose, const btVector3& from,
                 const btVector3& to, btScalar& fraction, btVector3& normal) {
  const btTransform to_local = pose.inverse();
  const btVector3 start = to_local * from;
  const btVector3 along = to_local.getBasis() * (to - from);
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = 0, exit = 1;
  int face = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (along[axis] == 0) {
      if (start[axis] < -half[axis] || start[axis] > half[axis]) return BoxRay::Miss;
      continue;
    }
    btScalar near = (-half[axis] - start[axis]) / along[axis];
    btScalar far = (half[axis] - start[axis]) / along[axis];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      face = axis;
    }
    exit = std::min(exit, far);
    if (enter > exit) return BoxRay::Miss;
  }
  if (face < 0) return BoxRay::StartsInside;  // (or on a face)
  btVector3 local_normal(0, 0, 0);
  local_normal[face] = along[face] > 0 ? -1 : 1;
  fraction = enter;
  normal = pose.getBasis() * local_normal;
  return BoxRay::Enters;
}

// Walks the broadphase along the ray. Boxes, most of a world, get the exact slab test rather
// than Bullet's iterative convex cast; any other shape gets Bullet's own test.
struct WheelRayWalk : btBroadphaseRayCallback {
  WheelRayWalk(const btVector3& from, const btVector3& to, WheelRay& ray)
      : from_(from), to_(to), ray_(ray) {
    btVector3 direction = to - from;
    direction.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = direction.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (ray_.m_closestHitFraction == 0) return false;  // nothing can be nearer
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!ray_.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      btScalar fraction = 1;
      btVector3 normal;
      const BoxRay met = EntersBox(*static_cast<const btBoxShape*>(shape),
                                   object->getWorldTransform(), from_, to_, fraction, normal);
      if (met == BoxRay::Miss) return true;
      if (met == BoxRay::Enters) {
        if (fraction < ray_.m_closestHitFraction) {
          btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
          ray_.addSingleResult(hit, true);
        }
        return true;
      }
    }
    btTransform from_pose, to_pose;
    from_pose.setIdentity();
    from_pose.setOrigin(from_);
    to_pose.setIdentity();
    to_pose.setOrigin(to_);
    btCollisionWorld::rayTestSingle(from_pose, to_pose, object, shape, object->getWorldTransform(),
                                    ray_);
    return true;
  }

  btVector3 from_, to_;
  WheelRay& ray_;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
  WheelRay ray(from, to, chassis_);
  WheelRayWalk walk(from, to, ray);
  world_.getBroadphase()->rayTest(from, to, walk);
  if (!ray.hasHit() || !ray.m_collisionObject->hasContactResponse()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  // Bullet only tests the pointer for null: wheels always push against its fixed body.
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace engine
