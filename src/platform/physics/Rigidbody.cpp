#include "platform/physics/Rigidbody.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

constexpr float kStep = static_cast<float>(Clock::kFixedStep);
// Bullet's default (0.8 m/s) would put a slowly rolling bus to sleep.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

btVector3 Axes(bool x, bool y, bool z) {
  return btVector3(x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f);
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  physics_ = services().physics;
  if (!physics_) return;
  CheckValues();
  CreateBody();
  RefreshColliders();
}

void Rigidbody::OnDisable() {
  if (!body_) return;
  DestroyBody();
  // Hidden or destroyed, the colliders leave as well: only a disabled body leaves them standing.
  if (gameObject().activeInHierarchy() && !gameObject().destroy_pending()) RefreshColliders();
}

void Rigidbody::OnDestroy() {
  if (physics_) physics_->ForgetObject(gameObject());
}

void Rigidbody::Report(const char* field, const char* expected, float value) const {
  log::Error(fmt::format("physics: Rigidbody on \"{}\", field \"{}\": expected {}, got {}",
                         gameObject().Path(), field, expected, value));
}

void Rigidbody::CheckValues() {
  // Written as "not in range" so that NaN fails too.
  if (!(mass > 0.0f)) {
    Report("mass", "kilograms above 0; using 1", mass);
    mass = 1.0f;
  }
  if (!(drag >= 0.0f)) {
    Report("drag", "0 or more; using 0", drag);
    drag = 0.0f;
  }
  if (!(angularDrag >= 0.0f)) {
    Report("angularDrag", "0 or more; using 0", angularDrag);
    angularDrag = 0.0f;
  }
}

// Colliders of this object and of its descendants up to the next Rigidbody, hidden ones too.
std::vector<Collider*> Rigidbody::OwnColliders() const {
  std::vector<Collider*> own;
  for (Collider* collider : gameObject().GetComponentsInChildren<Collider>(true)) {
    if (OwningBody(collider->gameObject()) == this) own.push_back(collider);
  }
  return own;
}

void Rigidbody::RefreshColliders() {
  for (Collider* collider : OwnColliders()) collider->Refresh();
}

void Rigidbody::BuildShape() {
  shape_ = std::make_unique<btCompoundShape>();
  parts_.clear();
  part_colliders_.clear();
  const btTransform body_pose = PoseOf(transform());
  for (Collider* collider : OwnColliders()) {
    if (!collider->simulated() || collider->Body() != this) continue;
    const Transform& at = collider->transform();
    parts_.push_back(collider->MakeShape(at.lossyScale()));
    part_colliders_.push_back(collider);
    // Where the collider sits in the body's frame, its scale already in the shape.
    const btTransform pose(ToBullet(at.rotation()),
                           ToBullet(at.TransformPoint(collider->center + collider->ShapeOffset())));
    shape_->addChildShape(body_pose.inverse() * pose, parts_.back().get());
  }
  // One collider centred on the body's own origin needs no compound around it: Bullet's
  // compound pairs cost a step of their own for every contact.
  const bool alone =
      part_colliders_.size() == 1 && &part_colliders_[0]->gameObject() == &gameObject() &&
      part_colliders_[0]->center + part_colliders_[0]->ShapeOffset() == glm::vec3(0.0f);
  body_shape_ = alone ? parts_[0].get() : shape_.get();
}

void Rigidbody::CreateBody() {
  BuildShape();
  body_ = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, body_shape_));
  body_->setUserPointer(&gameObject());
  const btTransform pose = PoseOf(transform());
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  seen_position_ = transform().position();
  seen_rotation_ = transform().rotation();
  ApplySettings();
  Join();
  if (!isKinematic) {
    body_->setLinearVelocity(ToBullet(velocity_));
    body_->setAngularVelocity(ToBullet(angular_velocity_));
  }
}

void Rigidbody::DestroyBody() {
  velocity_ = isKinematic ? glm::vec3(0.0f) : ToGlm(body_->getLinearVelocity());
  angular_velocity_ = isKinematic ? glm::vec3(0.0f) : ToGlm(body_->getAngularVelocity());
  physics_->RemoveBody(*this, *body_);
  body_.reset();
  body_shape_ = nullptr;
  shape_.reset();
  parts_.clear();
  part_colliders_.clear();
}

Collider* Rigidbody::PartCollider(int index) const {
  if (body_shape_ != shape_.get()) return part_colliders_[0];  // a lone shape has no parts
  if (index < 0 || static_cast<size_t>(index) >= part_colliders_.size()) return nullptr;
  return part_colliders_[static_cast<size_t>(index)];
}

void Rigidbody::RebuildShape() {
  if (!body_) return;
  // Bullet wants a body out of the world while its shape changes.
  physics_->RemoveBody(*this, *body_);
  BuildShape();
  body_->setCollisionShape(body_shape_);
  ApplyMass();
  Join();
  body_->activate(true);
}

void Rigidbody::Join() {
  namespace groups = collision_groups;
  const int group = groups::BodyGroupOf(gameObject().layer());
  physics_->AddBody(*this, *body_, group, groups::BodyMaskOf(group, isKinematic));
  ApplyGravity();  // after joining: the world sets its own gravity on bodies that join
}

void Rigidbody::ApplyMass() {
  if (isKinematic) {
    body_->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    // Mass 0 also marks a body static; a kinematic one must stay in the moving set.
    body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    return;
  }
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  body_shape_->calculateLocalInertia(mass, inertia);
  body_->setMassProps(mass, inertia);
  body_->updateInertiaTensor();
}

void Rigidbody::ApplySettings() {
  body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  ApplyMass();
  body_->forceActivationState(isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // Bullet's own damping cannot express the game-engine meaning of drag: see ApplyDrag.
  body_->setDamping(0.0f, 0.0f);
  body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
  body_->setAngularFactor(Axes(freezeRotationX, freezeRotationY, freezeRotationZ));
}

void Rigidbody::ApplyGravity() {
  if (!body_) return;
  int flags = body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
  body_->setFlags(flags);
  body_->setGravity(useGravity && !isKinematic ? ToBullet(physics_->gravity())
                                               : btVector3(0.0f, 0.0f, 0.0f));
}

void Rigidbody::PushPose() {
  const glm::vec3 position = transform().position();
  const glm::quat rotation = transform().rotation();
  if (!isKinematic && position == seen_position_ && rotation == seen_rotation_) return;
  // Kinematic bodies follow their transform (Bullet derives their velocity from the move);
  // a dynamic body whose transform was set is teleported.
  body_->setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
  if (!isKinematic) {
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    body_->activate(true);
  }
  seen_position_ = position;
  seen_rotation_ = rotation;
}

void Rigidbody::ApplyDrag() {
  if (!Dynamic() || !body_->isActive() || (drag == 0.0f && angularDrag == 0.0f)) return;
  // The coming step first adds gravity and the forces of this step, then solves contacts and
  // moves the body. Drag belongs between the two, where Bullet has no hook: scale the velocity
  // the step will see, net of what it is about to add.
  const btVector3 dv = (body_->getGravity() + body_->getTotalForce() * body_->getInvMass()) * kStep;
  body_->setLinearVelocity((body_->getLinearVelocity() + dv) / (1.0f + drag * kStep) - dv);
  const btVector3 dw = body_->getInvInertiaTensorWorld() * body_->getTotalTorque() * kStep;
  body_->setAngularVelocity((body_->getAngularVelocity() + dw) / (1.0f + angularDrag * kStep) - dw);
}

void Rigidbody::PullPose() {
  if (isKinematic || !body_->isActive()) return;
  const btTransform& pose = body_->getWorldTransform();
  transform().SetPosition(ToGlm(pose.getOrigin()));
  transform().SetRotation(ToGlm(pose.getRotation()));
  // Read back: under a parent the round trip through local space is not exact.
  seen_position_ = transform().position();
  seen_rotation_ = transform().rotation();
}

glm::vec3 Rigidbody::velocity() const {
  return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

glm::vec3 Rigidbody::angularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (isKinematic) return;
  velocity_ = velocity;
  if (!body_) return;
  body_->setLinearVelocity(ToBullet(velocity));
  body_->activate(true);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (isKinematic) return;
  angular_velocity_ = velocity;
  if (!body_) return;
  body_->setAngularVelocity(ToBullet(velocity));
  body_->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!Dynamic()) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& point, ForceMode mode) {
  if (!Dynamic()) return;
  const btVector3 arm = ToBullet(point) - body_->getCenterOfMassPosition();
  // The torque of `force` about the centre of mass, in the same mode.
  AddForce(force, mode);
  AddTorque(ToGlm(arm.cross(ToBullet(force))), mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!Dynamic()) return;
  const btVector3 t = ToBullet(torque) * body_->getAngularFactor();
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * kStep);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t);
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& centre, float radius,
                                  ForceMode mode) {
  if (!Dynamic()) return;
  const glm::vec3 away = transform().position() - centre;
  const float distance = glm::length(away);
  if (radius > 0.0f && distance > radius) return;
  const glm::vec3 direction = distance > 0.0f ? away / distance : glm::vec3(0.0f, 1.0f, 0.0f);
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  AddForce(direction * (force * falloff), mode);
}

void Rigidbody::SetMass(float kilograms) {
  if (!(kilograms > 0.0f)) {
    Report("mass", "kilograms above 0; kept the old mass", kilograms);
    return;
  }
  mass = kilograms;
  if (!Dynamic()) return;
  ApplyMass();
  body_->activate(true);
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
  freezeRotationX = x;
  freezeRotationY = y;
  freezeRotationZ = z;
  if (!body_) return;
  body_->setAngularFactor(Axes(x, y, z));
  body_->setAngularVelocity(body_->getAngularVelocity() * Axes(x, y, z));
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic == kinematic) return;
  if (!body_) {
    isKinematic = kinematic;
    return;
  }
  DestroyBody();  // keeps the velocity of a dynamic body
  isKinematic = kinematic;
  CreateBody();
}

void Rigidbody::SetUseGravity(bool use_gravity) {
  useGravity = use_gravity;
  ApplyGravity();
  if (body_) body_->activate(true);
}

void Rigidbody::Sleep() {
  if (Dynamic()) body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (Dynamic()) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return Dynamic() && body_->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
