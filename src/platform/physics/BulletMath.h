#pragma once

// Conversions between glm and Bullet (both single precision). Internal to the physics sources.
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Transform.h"

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// The world pose of a transform, without its scale (shapes carry the scale).
inline btTransform PoseOf(const Transform& transform) {
  return btTransform(ToBullet(transform.rotation()), ToBullet(transform.position()));
}

}  // namespace engine
