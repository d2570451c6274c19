#include "platform/vehicle/WheelRaycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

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

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
  WheelRay ray(from, to, chassis_);
  world_.rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.m_collisionObject->hasContactResponse()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  // Bullet only tests the pointer for null: wheels always push against its fixed body.
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace engine
