/*
 * Keeps a collider's presence in the physics world in step with its component state. Enabling it
 * either creates a Bullet object of its own or lets it join the shape of the Rigidbody it belongs
 * to; disabling undoes this. Refresh chooses between the two through PartOfBody, and RebuildBody
 * has the body remake its shape when a part comes or goes.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

Rigidbody* OwningBody(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (auto* body = o->GetComponent<Rigidbody>()) return body;
  }
  return nullptr;
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() {
  physics_ = services().physics;
  if (!physics_ || ReportProblem()) return;
  // Set before Refresh, which creates nothing while simulated_ is false.
  simulated_ = true;
  Refresh();
  RebuildBody();
}

void Collider::OnDisable() {
  if (!simulated_) return;
  // Cleared before the rebuild, so simulated() already answers false while the body remakes its
  // shape.
  simulated_ = false;
  DestroyOwnObject();
  RebuildBody();
}

void Collider::OnDestroy() {
  // physics_ is set by OnEnable, so a collider that was never enabled has nothing to forget.
  if (physics_) physics_->ForgetObject(gameObject());
}

void Collider::Apply() {
  if (!isActiveAndEnabled()) return;
  OnDisable();
  OnEnable();
}

bool Collider::ReportProblem() const {
  const std::optional<std::string> problem = Problem();
  if (!problem) return false;
  log::Error(fmt::format("physics: {} on \"{}\": {}; left out of the simulation",
                         type() ? type()->name : "collider", gameObject().Path(), *problem));
  return true;
}

Rigidbody* Collider::Body() const {
  if (isTrigger || Concave()) return nullptr;
  return OwningBody(gameObject());
}

bool Collider::PartOfBody() const {
  const Rigidbody* body = Body();
  return body && body->HasBody();
}

void Collider::RebuildBody() const {
  if (Rigidbody* body = Body(); body && body->HasBody()) body->RebuildShape();
}

void Collider::Refresh() {
  // Dropping the old object first lets this run again whenever the Rigidbody changes, and leaves
  // at most one object.
  DestroyOwnObject();
  if (simulated_ && !PartOfBody()) CreateOwnObject();
}

void Collider::CreateOwnObject() {
  shape_ = MakeShape(transform().lossyScale());
  namespace groups = collision_groups;
  int group = groups::kStatic;
  int mask = groups::kStaticMask;
  if (isTrigger) {
    object_ = std::make_unique<btPairCachingGhostObject>();
    object_->setCollisionFlags(object_->getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A sleeping trigger would miss sleeping bodies resting inside it.
    object_->setActivationState(DISABLE_DEACTIVATION);
    group = groups::kTrigger;
    const Rigidbody* carrier = OwningBody(gameObject());
    mask = carrier && carrier->HasBody() ? groups::kCarriedTriggerMask : groups::kTriggerMask;
  } else {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // Asleep, the object counts as inactive, so the world, which does not force box updates, skips
    // it in each step.
    object_->setActivationState(ISLAND_SLEEPING);
  }
  object_->setCollisionShape(shape_.get());
  object_->setUserPointer(&gameObject());
  placed_rotation_ = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);  // never a real pose: place it now
  // The pose goes in before the object joins the world: Bullet computes the broadphase box on
  // adding, and the box of a sleeping static object is not updated by later steps.
  PushPose();
  physics_->AddCollider(*this, *object_, group, mask);
}

void Collider::DestroyOwnObject() {
  if (!object_) return;
  // The world holds raw pointers to the object, so it has to let go before the object and its
  // shape are freed.
  physics_->RemoveCollider(*this, *object_);
  object_.reset();
  shape_.reset();
}

void Collider::PushPose() {
  if (!object_) return;
  const glm::vec3 position = transform().position();
  const glm::quat rotation = transform().rotation();
  if (position == placed_position_ && rotation == placed_rotation_) return;
  placed_position_ = position;
  placed_rotation_ = rotation;
  object_->setWorldTransform(btTransform(
      ToBullet(rotation), ToBullet(transform().TransformPoint(center + ShapeOffset()))));
}

}  // namespace engine
