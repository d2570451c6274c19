#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

// Wheel rays that meet solid things only: never trigger volumes (a bus crossing a trigger pad
// keeps its grip) and never the vehicle's own body. Unlike Bullet's default it also meets
// static world colliders, which are plain collision objects rather than rigid bodies.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace engine
