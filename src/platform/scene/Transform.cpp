#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
  const GameObject* parent = owner_.parent();
  return parent ? &parent->transform() : nullptr;
}

// The same products, in the same order, as composing the parent's world values one at a time;
// the parent's own pose is worked out first if it is stale too.
const Transform::Pose& Transform::WorkOut() const {
  const Transform* parent = ParentTransform();
  if (!parent) {
    world_ = {local_position_, local_rotation_, local_scale_};
  } else {
    const Pose& up = parent->Current();
    world_ = {up.Apply(local_position_), up.rotation * local_rotation_, up.scale * local_scale_};
  }
  stale_ = false;
  return world_;
}

void Transform::TouchBelow() {
  stale_ = true;
  for (GameObject* child : owner_.children()) child->transform().Touch();
}

void Transform::SetPosition(const glm::vec3& world_position) {
  const Transform* parent = ParentTransform();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world_position) : world_position);
}

void Transform::SetPositionAndRotation(const glm::vec3& world_position,
                                       const glm::quat& world_rotation) {
  const Transform* parent = ParentTransform();
  if (!parent) {
    // A root's world pose is its local one: kept at once rather than worked out at the next read
    // (a city's cars set theirs every physics step). What hangs below it is worked out again.
    local_position_ = world_position;
    local_rotation_ = world_rotation;
    for (GameObject* child : owner_.children()) child->transform().Touch();
    world_ = {local_position_, local_rotation_, local_scale_};
    stale_ = false;
    return;
  }
  const Pose& up = parent->Current();
  const glm::quat inverse = glm::inverse(up.rotation);
  local_position_ = (inverse * (world_position - up.position)) / up.scale;
  local_rotation_ = inverse * world_rotation;
  Touch();
}

void Transform::SetRotation(const glm::quat& world_rotation) {
  const Transform* parent = ParentTransform();
  SetLocalRotation(parent ? glm::inverse(parent->rotation()) * world_rotation : world_rotation);
}

// A zero angle's turn is exactly the identity and so is its product with another turn: it is
// left out (an animated limb mostly swings about one axis).
glm::quat QuatFromEulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
  bool any = false;
  const auto then = [&](float angle, const glm::vec3& axis) {
    if (angle == 0.0f) return;
    const glm::quat q = glm::angleAxis(angle, axis);
    turn = any ? turn * q : q;
    any = true;
  };
  then(r.y, glm::vec3(0, 1, 0));
  then(r.x, glm::vec3(1, 0, 0));
  then(r.z, glm::vec3(0, 0, 1));
  return turn;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(QuatFromEulerDegrees(degrees));
}

glm::vec3 Transform::localEulerAngles() const {
  // Inverse of yaw * pitch * roll (YXZ order).
  const glm::mat3 m = glm::mat3_cast(local_rotation_);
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
