#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

constexpr float kStep = static_cast<float>(Clock::kFixedStep);
// Bullet's default (0.8 m/s) would put a slowly rolling bus to sleep.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  physics_ = services().physics;
  if (!physics_) return;
  CreateBody();
  RefreshColliders();
}

void Rigidbody::OnDisable() {
  if (!body_) return;
  DestroyBody();
  RefreshColliders();
}

void Rigidbody::OnDestroy() {
  if (physics_) physics_->ForgetObject(gameObject());
}

void Rigidbody::RefreshColliders() {
  for (const auto& component : gameObject().components()) {
    if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->Refresh();
  }
}

void Rigidbody::BuildShape() {
  shape_ = std::make_unique<btCompoundShape>();
  parts_.clear();
  const glm::vec3 scale = transform().lossyScale();
  for (const auto& component : gameObject().components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (!collider || !collider->simulated() || collider->isTrigger) continue;
    parts_.push_back(collider->MakeShape(scale));
    const btTransform offset(btQuaternion::getIdentity(), ToBullet(collider->center * scale));
    shape_->addChildShape(offset, parts_.back().get());
  }
}

void Rigidbody::CreateBody() {
  BuildShape();
  body_ = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, shape_.get()));
  body_->setUserPointer(&gameObject());
  const btTransform pose = PoseOf(transform());
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  seen_position_ = transform().position();
  seen_rotation_ = transform().rotation();
  ApplySettings();
  physics_->AddBody(*this, *body_);
  ApplyGravity();  // after joining: the world sets its own gravity on bodies that join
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
  shape_.reset();
  parts_.clear();
}

void Rigidbody::RebuildShape() {
  if (!body_) return;
  // Bullet wants a body out of the world while its shape changes.
  physics_->RemoveBody(*this, *body_);
  BuildShape();
  body_->setCollisionShape(shape_.get());
  ApplyMass();
  physics_->AddBody(*this, *body_);
  ApplyGravity();
  body_->activate(true);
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
  shape_->calculateLocalInertia(mass, inertia);
  body_->setMassProps(mass, inertia);
  body_->updateInertiaTensor();
}

void Rigidbody::ApplySettings() {
  body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  ApplyMass();
  body_->forceActivationState(isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // Drag is applied after each step (PullPose), with the game-engine meaning.
  body_->setDamping(0.0f, 0.0f);
  body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
  body_->setAngularFactor(btVector3(freezeRotationX ? 0.0f : 1.0f, freezeRotationY ? 0.0f : 1.0f,
                                    freezeRotationZ ? 0.0f : 1.0f));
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

void Rigidbody::PullPose() {
  if (isKinematic || !body_->isActive()) return;
  const btTransform& pose = body_->getWorldTransform();
  transform().SetPosition(ToGlm(pose.getOrigin()));
  transform().SetRotation(ToGlm(pose.getRotation()));
  // Read back: under a parent the round trip through local space is not exact.
  seen_position_ = transform().position();
  seen_rotation_ = transform().rotation();
  body_->setLinearVelocity(body_->getLinearVelocity() / (1.0f + drag * kStep));
  body_->setAngularVelocity(body_->getAngularVelocity() / (1.0f + angularDrag * kStep));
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
  mass = kilograms;
  if (!Dynamic()) return;
  ApplyMass();
  body_->activate(true);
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
