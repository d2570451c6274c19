#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// Position (metres), rotation and scale of an object relative to its parent. The world pose is
// kept once worked out. Every write of a local value, and every reparenting, marks this pose and
// all below it stale (one walk down, which stops at a pose already stale: below a stale pose
// every pose is stale); a read works out again only the stale poses on its way up.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  const glm::vec3& localPosition() const { return local_position_; }
  const glm::quat& localRotation() const { return local_rotation_; }
  const glm::vec3& localScale() const { return local_scale_; }
  void SetLocalPosition(const glm::vec3& position) {
    local_position_ = position;
    Touch();
  }
  void SetLocalRotation(const glm::quat& rotation) {
    local_rotation_ = rotation;
    Touch();
  }
  void SetLocalScale(const glm::vec3& scale) {
    local_scale_ = scale;
    Touch();
  }

  glm::vec3 position() const { return Current().position; }
  glm::quat rotation() const { return Current().rotation; }
  glm::vec3 lossyScale() const { return Current().scale; }
  void SetPosition(const glm::vec3& world_position);
  void SetRotation(const glm::quat& world_rotation);
  // Both at once, walking up the parent chain once instead of twice.
  void SetPositionAndRotation(const glm::vec3& world_position, const glm::quat& world_rotation);
  // Euler angles in degrees, applied in the order Z, X, Y (yaw last), as a level designer thinks.
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;

  glm::vec3 forward() const;  // +Z of the object in world space
  glm::vec3 right() const;    // +X
  glm::vec3 up() const;       // +Y

  glm::vec3 TransformPoint(const glm::vec3& local_point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world_point) const;

  // The world position, rotation and scale together.
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    glm::vec3 Apply(const glm::vec3& local_point) const {
      return position + rotation * (scale * local_point);
    }
  };
  Pose WorldPose() const { return Current(); }

  // This pose, and every one below it, must be worked out again (the parent changed).
  void Touch() {
    if (!stale_) TouchBelow();
  }

 private:
  const Transform* ParentTransform() const;
  const Pose& Current() const { return stale_ ? WorkOut() : world_; }
  const Pose& WorkOut() const;
  void TouchBelow();

  GameObject& owner_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  mutable Pose world_{};
  mutable bool stale_ = true;
};

glm::quat QuatFromEulerDegrees(const glm::vec3& degrees);

}  // namespace engine
