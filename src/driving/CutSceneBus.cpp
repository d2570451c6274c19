/*
 * Holds the bus steady for a cinematic and lets it go again. The functions keep nothing between
 * calls, so the caller carries the drag from Freeze to Release.
 */
#include "driving/CutSceneBus.h"

#include "core/AnimationStates.h"
#include "core/PrefKeys.h"
#include "driving/Bus.h"
#include "driving/DrivingScene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace cut_scene {

Bus* SceneBus(const engine::Component& reader) {
  DrivingScene* controller = ActiveDrivingScene(reader);
  engine::GameObject* bus = controller ? controller->bus.SpawnedBus() : nullptr;
  return bus ? bus->GetComponent<Bus>() : nullptr;
}

int SelectedMode(const engine::Component& reader) {
  return prefs::Read(*reader.services().prefs, prefs::SelectedMode);
}

float Freeze(Bus& bus) {
  engine::Rigidbody* body = bus.body();
  if (!body) return 0.0f;
  // Read before it is overwritten; a second Freeze without a Release would return kParkedDrag as
  // the drag to restore.
  const float drag = body->drag;
  body->Sleep();
  body->drag = kParkedDrag;
  return drag;
}

void Release(Bus& bus, float drag) {
  if (engine::Rigidbody* body = bus.body()) {
    body->WakeUp();
    body->drag = drag;
  }
}

void ParkAt(Bus& bus, const engine::GameObject& marker) {
  engine::Transform& at = bus.transform();
  const glm::vec3 spot = marker.transform().position();
  // The bus keeps its own height: from (4, 1.2, 9) with a marker at (10, 0, 20) it goes to (10,
  // 1.2, 20).
  at.SetPosition({spot.x, at.position().y, spot.z});
  at.SetRotation(marker.transform().rotation());
}

void SetEngine(Bus& bus, bool running) {
  engine::VehicleController* controller = bus.controller();
  if (!controller) return;
  if (running) {
    controller->StartEngine();
  } else {
    controller->KillEngine();
  }
}

void OpenDoor(Bus& bus) {
  const auto animators = bus.gameObject().GetComponentsInChildren<engine::Animator>();
  // The first animator known to have the Open state wins, and the rest are left alone.
  for (auto* animator : animators) {
    if (animator->HasState(states::Open)) {
      animator->Play(states::Open);
      return;
    }
  }
  // A clip not read yet knows no states: the first animator loads its clip as it plays.
  if (!animators.empty()) animators.front()->Play(states::Open);
}

}  // namespace cut_scene
