#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() {
  physics_ = services().physics;
  if (!physics_) return;
  simulated_ = true;
  Refresh();
  RebuildBody();
}

void Collider::OnDisable() {
  if (!simulated_) return;
  simulated_ = false;
  DestroyOwnObject();
  RebuildBody();
}

void Collider::OnDestroy() {
  if (physics_) physics_->ForgetObject(gameObject());
}

Rigidbody* Collider::Body() const { return gameObject().GetComponent<Rigidbody>(); }

bool Collider::PartOfBody() const {
  const Rigidbody* body = Body();
  return !isTrigger && body && body->HasBody();
}

void Collider::RebuildBody() const {
  if (isTrigger) return;
  if (Rigidbody* body = Body(); body && body->HasBody()) body->RebuildShape();
}

void Collider::Refresh() {
  DestroyOwnObject();
  if (simulated_ && !PartOfBody()) CreateOwnObject();
}

void Collider::CreateOwnObject() {
  shape_ = MakeShape(transform().lossyScale());
  int group = collision_groups::kStatic;
  int mask = collision_groups::kBody | collision_groups::kTrigger;
  if (isTrigger) {
    object_ = std::make_unique<btPairCachingGhostObject>();
    object_->setCollisionFlags(object_->getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object_->setActivationState(DISABLE_DEACTIVATION);
    group = collision_groups::kTrigger;
    // A trigger carried by a Rigidbody also meets static colliders.
    const Rigidbody* body = Body();
    mask = collision_groups::kBody | (body && body->HasBody() ? collision_groups::kStatic : 0);
  } else {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    object_->setActivationState(ISLAND_SLEEPING);
  }
  object_->setCollisionShape(shape_.get());
  object_->setUserPointer(&gameObject());
  PushPose();
  physics_->AddCollider(*this, *object_, group, mask);
}

void Collider::DestroyOwnObject() {
  if (!object_) return;
  physics_->RemoveCollider(*this, *object_);
  object_.reset();
  shape_.reset();
}

void Collider::PushPose() {
  if (!object_) return;
  btTransform pose = PoseOf(transform());
  pose.setOrigin(ToBullet(transform().TransformPoint(center)));
  object_->setWorldTransform(pose);
}

}  // namespace engine
