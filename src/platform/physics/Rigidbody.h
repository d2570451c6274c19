#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

// A body moved by the physics world, shaped by the solid convex colliders of its own object and
// of its descendants up to the next Rigidbody. Its origin, and centre of mass, is the object's
// origin. Dynamic bodies write their pose to the transform after each step (setting the
// transform teleports them); kinematic ones follow their transform and push dynamic bodies
// aside. The object's layer picks its collision group when the body is made ("Vehicle",
// "Traffic", anything else a plain body). Change mass, the kinematic flag, gravity and frozen
// axes of a live body through the setters; drag is read every step.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;  // kilograms, above 0
  bool useGravity = true;
  bool isKinematic = false;
  // Per second: each step scales the velocity by 1 / (1 + drag * step), after gravity and forces
  // and before contacts.
  float drag = 0.0f;
  float angularDrag = 0.05f;     // the same for the angular velocity
  bool freezeRotationX = false;  // world axes the body never turns about
  bool freezeRotationY = false;
  bool freezeRotationZ = false;

  Rigidbody();
  ~Rigidbody() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  glm::vec3 velocity() const;         // m/s
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  // Ignored by kinematic bodies, like forces.
  void SetVelocity(const glm::vec3& velocity);
  void SetAngularVelocity(const glm::vec3& velocity);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // At world point `point`: turns the body as well.
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& point,
                          ForceMode mode = ForceMode::Force);
  // Newton-metres (Force), rad/s² (Acceleration, ignoring inertia), N·m·s (Impulse) or rad/s
  // (VelocityChange), about world axes.
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // `force` along the line from `centre`, falling linearly to nothing at `radius` metres
  // (a radius of 0 reaches everywhere at full force).
  void AddExplosionForce(float force, const glm::vec3& centre, float radius,
                         ForceMode mode = ForceMode::Force);
  void SetMass(float kilograms);  // above 0; anything else is logged and ignored
  void SetFreezeRotation(bool x, bool y, bool z);
  void SetKinematic(bool kinematic);
  void SetUseGravity(bool use_gravity);
  // A sleeping body stays put until woken, touched by a moving body or given a force.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // For the physics world and colliders.
  bool HasBody() const { return body_ != nullptr; }
  // Null while disabled; a new one after SetKinematic.
  btRigidBody* bulletBody() const { return body_.get(); }
  void RebuildShape();
  // The collider of part `index` of the body's shape, or nullptr.
  Collider* PartCollider(int index) const;
  void ApplyGravity();
  void PushPose();   // before a step
  void ApplyDrag();  // before a step, after FixedUpdate added this step's forces
  void PullPose();   // after a step

 private:
  void CreateBody();
  void DestroyBody();
  void BuildShape();
  void ApplyMass();
  void ApplySettings();
  void RefreshColliders();
  void CheckValues();
  void Report(const char* field, const char* expected, float value) const;
  void Join();
  std::vector<Collider*> OwnColliders() const;
  bool Dynamic() const { return body_ && !isKinematic; }

  PhysicsWorld* physics_ = nullptr;
  std::vector<std::unique_ptr<btCollisionShape>> parts_;
  std::vector<Collider*> part_colliders_;  // same order as parts_
  std::unique_ptr<btCompoundShape> shape_;
  btCollisionShape* body_shape_ = nullptr;  // shape_, or the lone part
  std::unique_ptr<btRigidBody> body_;
  // Kept while there is no body, restored when it comes back.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angular_velocity_{0.0f};
  // The pose last written to (or read from) the transform: a change means a teleport.
  glm::vec3 seen_position_{0.0f};
  glm::quat seen_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
