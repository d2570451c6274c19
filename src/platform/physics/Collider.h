#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "platform/scene/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A collision volume of an object. Its Bullet object exists while the component is active and
// enabled (hidden or disabled colliders leave the simulation at once):
//   a trigger            a ghost volume that follows its transform every step;
//   solid, with a Rigidbody on the same object    part of that body's shape;
//   solid, without one   a static body, placed once when enabled (disable and enable it, or
//                        give it a kinematic Rigidbody, to move it).
// The object's world scale applies when the collider is enabled.
class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // offset from the object's origin, in the object's local units

  Collider();
  ~Collider() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The shape at world scale `scale`, centred on its origin.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;

  // For the physics world and the Rigidbody.
  bool simulated() const { return simulated_; }
  bool PartOfBody() const;  // solid, with an enabled Rigidbody on the same object
  // Remakes its own Bullet object after the object's Rigidbody came or went.
  void Refresh();
  void PushPose();

 private:
  Rigidbody* Body() const;
  void CreateOwnObject();
  void DestroyOwnObject();
  void RebuildBody() const;

  PhysicsWorld* physics_ = nullptr;
  bool simulated_ = false;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // static body or ghost; none when part of a body
};

}  // namespace engine
