#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/CollisionGroups.h"
#include "platform/physics/ContactTracker.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  // The collider hit and its object (a child of a body's object when the body is built of
  // several); the collider is null for Bullet objects the components did not make.
  GameObject* object = nullptr;
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};   // world space, metres
  glm::vec3 normal{0.0f};  // unit length, pointing away from the surface hit
  float distance = 0.0f;   // metres from the ray's origin
};

// The Bullet world of the running game. Components add and remove their Bullet objects as they
// are enabled and disabled; every Bullet object's user pointer is its GameObject. One Step is one
// fixed step of Clock::kFixedStep: kinematic bodies and triggers take their transforms' poses,
// Bullet steps once, dynamic bodies write their poses back, then contacts are delivered
// (ContactTracker says how). An object destroyed inside a trigger gives its partner the exit at
// once, at the end of the frame it was destroyed in, and hears nothing itself; its Bullet objects
// are gone before the next step.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step();

  void SetGravity(const glm::vec3& gravity);  // m/s²; default (0, -9.81, 0)
  glm::vec3 gravity() const;

  // The first collider along the ray within `max_distance` metres, among the collision groups
  // of `mask` (by default every solid one: triggers are never hit).
  std::optional<RaycastHit> RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                    float max_distance,
                                    int mask = collision_groups::kRayMask) const;
  // Objects with a collider of `mask`'s groups touching the sphere (`radius` metres), in id
  // order, each once.
  std::vector<GameObject*> OverlapSphere(const glm::vec3& centre, float radius,
                                         int mask = collision_groups::kRayMask) const;

  // Bullet objects in the simulation (a destroyed or hidden object's are gone).
  int objectCount() const;
  // The Bullet world itself, for kits that add their own actions (the raycast vehicle).
  btDiscreteDynamicsWorld& dynamicsWorld();

  // The object a Bullet object belongs to (its user pointer), or nullptr for a foreign one.
  static GameObject* OwnerOf(const btCollisionObject& object);

  // For the components.
  void AddBody(Rigidbody& owner, btRigidBody& body, int group = collision_groups::kBody,
               int mask = collision_groups::kDynamicMask);
  void RemoveBody(Rigidbody& owner, btRigidBody& body);
  // A static collider or a trigger; triggers follow their transforms every step.
  void AddCollider(Collider& owner, btCollisionObject& object, int group, int mask);
  void RemoveCollider(Collider& owner, btCollisionObject& object);
  // The object is being destroyed: its partners get their trigger exits now, and no later
  // callback names it.
  void ForgetObject(GameObject& object);

 private:
  struct Parts;
  void Count(const btCollisionObject& object, int change);
  bool Simulated(const GameObject& object) const;

  std::unique_ptr<Parts> parts_;
  std::vector<Rigidbody*> bodies_;   // in the order they joined: steps are repeatable
  std::vector<Collider*> triggers_;  // same
  std::unordered_map<uint64_t, int> live_objects_;  // Bullet objects per game object id
  ContactTracker contacts_;
};

}  // namespace engine
