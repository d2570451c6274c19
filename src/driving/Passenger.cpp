/*
 * Walks a waiting passenger to the bus door and removes it on contact. BusArrived stores the
 * door's position and raises startMoving; from then on Update moves the transform a little each
 * frame through WalkToward, until OnTriggerEnter meets the door's tag and destroys the object.
 * Awake only checks that the colliders and body allow that contact.
 */
#include "driving/Passenger.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/AnimationStates.h"
#include "core/Tags.h"
#include "driving/Bus.h"
#include "driving/DrivingScene.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

void WalkToward(engine::Transform& walker, const glm::vec3& target, float step) {
  const glm::vec3 from = walker.position();
  const glm::vec3 offset = target - from;
  const float distance = glm::length(offset);
  // Already at the target: leaving here avoids dividing by a zero distance below.
  if (distance <= 0.0f) return;
  const glm::vec3 direction = offset / distance;
  // Straight up or down has no heading to turn to.
  if (glm::length(glm::cross(direction, glm::vec3(0, 1, 0))) > 1e-4f) {
    walker.SetRotation(glm::quatLookAtLH(direction, glm::vec3(0, 1, 0)));
  }
  // The last step is cut short to land on the target: with a step of 0.03, a distance of 1 moves
  // 0.03, while a distance of 0.02 ends exactly there.
  walker.SetPosition(distance <= step ? target : from + direction * step);
}

void Passenger::Awake() {
  const auto* body = gameObject().GetComponent<engine::Rigidbody>();
  bool solid = false;
  for (const auto* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
    solid = solid || !collider->isTrigger;
  }
  // One solid collider among those found is enough. A failed check is only logged, and the
  // passenger still walks.
  if (body && body->isKinematic && solid) return;
  engine::log::Error("Passenger on \"" + gameObject().Path() +
                     "\": expected a kinematic Rigidbody and a solid (not trigger) collider on "
                     "its object, or the bus door's trigger never notices it");
}

void Passenger::Update() {
  if (!startMoving) return;
  WalkToward(transform(), doorPos, kWalkSpeed * static_cast<float>(time().deltaTime()));
}

void Passenger::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag(tags::Door)) world().Destroy(gameObject());
}

void Passenger::BusArrived() {
  // The bus of the scene being played: the city's or the offroad scene's.
  DrivingScene* controller = ActiveDrivingScene(*this);
  engine::GameObject* bus_object = controller ? controller->bus.SpawnedBus() : nullptr;
  Bus* bus = bus_object ? bus_object->GetComponent<Bus>() : nullptr;
  engine::GameObject* door = bus ? bus->Door() : nullptr;
  // With no scene controller, bus or door, the passenger keeps waiting and its state stays
  // untouched.
  if (!door) return;
  // A snapshot: if the bus moves off afterwards, the passenger still heads for this point.
  doorPos = door->transform().position();
  if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>()) {
    animator->Play(states::Walk);
  }
  startMoving = true;
}
