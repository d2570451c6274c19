#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A collision volume of an object. Its Bullet object exists while the component is active and
// enabled (hidden or disabled colliders leave the simulation at once):
//   a trigger            a ghost volume that follows its transform every step;
//   solid, under a body  part of the shape of the nearest Rigidbody on its object or above it
//                        (placed where it sits relative to that body when the body is built);
//   solid, otherwise     a static part of the world, placed once when enabled (disable and
//                        enable it, or give it a kinematic Rigidbody, to move it).
// Concave colliders (meshes, terrain) are always static world parts or triggers.
// The object's world scale applies when the collider is enabled. A collider whose values are
// out of range logs what is wrong and stays out of the simulation.
class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // offset from the object's origin, in the object's local units

  Collider();
  ~Collider() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Takes changed fields (size, centre, trigger flag...) of an enabled collider into the
  // simulation; its ongoing trigger contacts exit and enter again.
  void Apply();

  // The shape at world scale `scale`, centred on its origin.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
  // What is wrong with the authored values ("field": what was expected), if anything.
  virtual std::optional<std::string> Problem() const { return std::nullopt; }
  virtual bool Concave() const { return false; }
  // Where the shape's origin sits relative to `center`, in the object's local units.
  virtual glm::vec3 ShapeOffset() const { return glm::vec3(0.0f); }

  // For the physics world and the Rigidbody.
  bool simulated() const { return simulated_; }
  // The Rigidbody whose shape this collider joins, if it is solid, convex and there is one.
  Rigidbody* Body() const;
  bool PartOfBody() const;  // Body() has a Bullet body
  // Remakes its own Bullet object after its Rigidbody came or went.
  void Refresh();
  // Places its trigger or static object at its transform; a no-op when the pose is unchanged.
  void PushPose();
  // Its own trigger or static Bullet object, if it has one.
  const btCollisionObject* bulletObject() const { return object_.get(); }

 private:
  void CreateOwnObject();
  void DestroyOwnObject();
  void RebuildBody() const;
  bool ReportProblem() const;

  PhysicsWorld* physics_ = nullptr;
  bool simulated_ = false;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // static body or ghost; none when part of a body
  glm::vec3 placed_position_{0.0f};
  glm::quat placed_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

// The nearest Rigidbody on `object` or an ancestor (the one whose shape the object's solid
// colliders join), or nullptr.
Rigidbody* OwningBody(const GameObject& object);

}  // namespace engine
