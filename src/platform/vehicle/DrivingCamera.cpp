#include "platform/vehicle/DrivingCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
namespace {

// The ray starts at the target's roof, not its origin: the target's own body is never between.
constexpr float kPivotHeight = 2.0f;  // metres above the target's origin
// How far short of a hit the camera stops: its near plane stays out of the wall.
constexpr float kClearance = 0.4f;    // metres
constexpr float kMinDistance = 1.0f;  // metres from the pivot, however close the wall

}  // namespace

GameObject* DrivingCamera::Target() const {
  if (GameObject* own = Resolve(target)) return own;
  const VehicleKit* kit = services().vehicles;
  if (!kit) return nullptr;
  if (GameObject* set = world().Resolve(kit->camera.target)) return set;
  return world().Resolve(kit->playerVehicle);
}

void DrivingCamera::Start() {
  if (snapOnStart) Follow(1.0f);
}

void DrivingCamera::LateUpdate() {
  if (const VehicleKit* kit = services().vehicles) {
    if (auto* camera = gameObject().GetComponent<Camera>())
      camera->farClipPlane = kit->camera.farClip;
  }
  const float dt = static_cast<float>(time().deltaTime());
  // Exponential decay keeps the easing independent of frame rate: at rate 5, one 0.1 s step closes
  // about 39% of the gap, as do two 0.05 s steps.
  Follow(1.0f - std::exp(-followRate * dt));
}

void DrivingCamera::Follow(float blend) {
  GameObject* followed = Target();
  if (!followed) return;
  const Transform& t = followed->transform();
  // Level the heading so the camera does not pitch with every bump.
  glm::vec3 ahead = t.forward();
  ahead.y = 0.0f;
  if (glm::length(ahead) < 1e-3f) ahead = {0.0f, 0.0f, 1.0f};
  ahead = glm::normalize(ahead);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 wanted = t.position() - ahead * distance + up * height;
  const glm::vec3 now = transform().position();
  const glm::vec3 position =
      ClearOfTheWorld(t.position() + up * kPivotHeight, now + (wanted - now) * blend);
  transform().SetPosition(position);
  const glm::vec3 aim = t.position() + ahead * lookAhead + up * 1.5f - position;
  if (glm::length(aim) > 1e-3f) {
    // Scenes use +Z forward and +X right: a left-handed look rotation.
    transform().SetRotation(glm::quatLookAtLH(glm::normalize(aim), up));
  }
}

glm::vec3 DrivingCamera::ClearOfTheWorld(const glm::vec3& pivot, const glm::vec3& position) const {
  const PhysicsWorld* physics = services().physics;
  const glm::vec3 along = position - pivot;
  const float length = glm::length(along);
  if (!physics || length < 1e-3f) return position;
  const glm::vec3 direction = along / length;
  // The world only: buildings, canopies, the ground; never a vehicle passing behind the bus.
  const auto hit =
      physics->RayCast(pivot, direction, length + kClearance, collision_groups::kStatic);
  if (!hit) return position;
  return pivot + direction * std::max(kMinDistance, hit->distance - kClearance);
}

}  // namespace engine
