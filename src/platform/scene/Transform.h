#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// Position (metres), rotation and scale of an object relative to its parent. World values are
// derived from the parent chain on each call, one walk up it; nothing is cached, so a reparented
// object is right at once.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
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
  Pose WorldPose() const;

 private:
  const Transform* ParentTransform() const;
  GameObject& owner_;
};

glm::quat QuatFromEulerDegrees(const glm::vec3& degrees);

}  // namespace engine
