#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
  const GameObject* parent = owner_.parent();
  return parent ? &parent->transform() : nullptr;
}

// The same products, in the same order, as composing the parent's world values one at a time,
// but each parent is visited once rather than once per value it feeds.
Transform::Pose Transform::WorldPose() const {
  const Transform* parent = ParentTransform();
  if (!parent) return {localPosition, localRotation, localScale};
  const Pose up = parent->WorldPose();
  return {up.Apply(localPosition), up.rotation * localRotation, up.scale * localScale};
}

glm::vec3 Transform::position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->WorldPose().Apply(localPosition) : localPosition;
}

glm::quat Transform::rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->rotation() * localRotation : localRotation;
}

glm::vec3 Transform::lossyScale() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->lossyScale() * localScale : localScale;
}

void Transform::SetPosition(const glm::vec3& world_position) {
  const Transform* parent = ParentTransform();
  localPosition = parent ? parent->InverseTransformPoint(world_position) : world_position;
}

void Transform::SetPositionAndRotation(const glm::vec3& world_position,
                                       const glm::quat& world_rotation) {
  const Transform* parent = ParentTransform();
  if (!parent) {
    localPosition = world_position;
    localRotation = world_rotation;
    return;
  }
  const Pose up = parent->WorldPose();
  const glm::quat inverse = glm::inverse(up.rotation);
  localPosition = (inverse * (world_position - up.position)) / up.scale;
  localRotation = inverse * world_rotation;
}

void Transform::SetRotation(const glm::quat& world_rotation) {
  const Transform* parent = ParentTransform();
  localRotation = parent ? glm::inverse(parent->rotation()) * world_rotation : world_rotation;
}

glm::quat QuatFromEulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return yaw * pitch * roll;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation = QuatFromEulerDegrees(degrees);
}

glm::vec3 Transform::localEulerAngles() const {
  // Inverse of yaw * pitch * roll (YXZ order).
  const glm::mat3 m = glm::mat3_cast(localRotation);
  const float pitch = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
  float yaw, roll;
  if (std::abs(m[2][1]) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  return glm::degrees(glm::vec3(pitch, yaw, roll));
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local_point) const {
  return WorldPose().Apply(local_point);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world_point) const {
  const Pose pose = WorldPose();
  return (glm::inverse(pose.rotation) * (world_point - pose.position)) / pose.scale;
}

}  // namespace engine
