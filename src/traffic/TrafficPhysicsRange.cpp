/*
 * Switches the colliders and rigid bodies of this object's children by their flat distance from
 * the player's bus. FixedUpdate lists the children again when their number changes, then on a
 * checking step measures each member and hands those past a limit to SetSimulated, which records
 * the new state in the member's flag for the next check.
 */
#include "traffic/TrafficPhysicsRange.h"

#include <glm/geometric.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "traffic/PlayerBus.h"

namespace {

constexpr int kStepsBetweenChecks = 5;  // 0.1 s

}  // namespace

void TrafficPhysicsRange::Collect() {
  members_.clear();
  for (engine::GameObject* child : gameObject().children()) {
    // A pedestrian's body walks away from its route's origin: its position is the one to watch.
    auto* body = child->GetComponentInChildren<engine::Rigidbody>(true);
    members_.push_back({child->id(), body ? body->gameObject().id() : 0, false});
  }
}

void TrafficPhysicsRange::FixedUpdate() {
  if (members_.size() != gameObject().childCount()) Collect();
  // The counter is tested before it grows, so the first step checks, then the sixth, the eleventh
  // and so on.
  if (steps_++ % kStepsBetweenChecks != 0) return;
  const engine::GameObject* bus = PlayerBus::current ? &PlayerBus::current->BusObject() : nullptr;
  const glm::vec3 at = bus ? bus->transform().position() : glm::vec3(0.0f);
  for (Member& member : members_) {
    engine::GameObject* child = world().Resolve(member.child);
    const engine::GameObject* place = member.place ? world().Resolve(member.place) : nullptr;
    // A child without a rigid body has place 0 and is never switched.
    if (!child || !place) continue;
    if (!bus) {
      if (member.out) SetSimulated(*child, member, true);
      continue;
    }
    const glm::vec3 p = place->transform().position();
    const float d = glm::length(glm::vec2(p.x - at.x, p.z - at.z));
    if (member.out && d < range) SetSimulated(*child, member, true);
    // With the default distances a member leaves beyond 75 m and returns under 60 m; at 70 m it
    // keeps its state, so small movements around one limit do not toggle it.
    if (!member.out && d > range + margin) SetSimulated(*child, member, false);
  }
}

void TrafficPhysicsRange::SetSimulated(engine::GameObject& child, Member& member, bool simulated) {
  // Colliders out before the body and in after it: a solid collider without its body would
  // join the world as a static part.
  auto colliders = child.GetComponentsInChildren<engine::Collider>(true);
  auto bodies = child.GetComponentsInChildren<engine::Rigidbody>(true);
  if (simulated) {
    for (engine::Rigidbody* body : bodies) body->SetEnabled(true);
    for (engine::Collider* collider : colliders) collider->SetEnabled(true);
  } else {
    for (engine::Collider* collider : colliders) collider->SetEnabled(false);
    for (engine::Rigidbody* body : bodies) body->SetEnabled(false);
  }
  member.out = !simulated;
}
