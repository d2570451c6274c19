/*
 * Reacts to the zones the bus drives into and plays the door ending of a pick-up zone.
 * OnTriggerEnter sorts zones by tag; the pick-up branch stops and parks the bus and shows the door
 * button, the toll branch freezes the bus and shows the toll panel. EnterPickUpZone stores the
 * zone in pickup, and DoorSequence later reads its passengers from there, so the zone must be
 * entered before the door opens for anyone to walk.
 */
#include "offroad/PlayerOffRoad.h"

#include "core/AnimationStates.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "core/Tags.h"
#include "driving/Bus.h"
#include "driving/StopCollider.h"
#include "offroad/OffRoadManager.h"
#include "offroad/WalkBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

PlayerOffRoad* PlayerOffRoad::instance = nullptr;

PlayerOffRoad::~PlayerOffRoad() {
  // Clears the pointer only if it still names this bus, so a bus that goes away late does not wipe
  // out the one that replaced it.
  if (instance == this) instance = nullptr;
}

void PlayerOffRoad::Awake() { instance = this; }

void PlayerOffRoad::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerOffRoad::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag(tags::Pickup)) EnterPickUpZone(other);
  if (other.CompareTag(tags::Toll)) EnterTollPlaza(other);
}

namespace {

void DisableBox(engine::GameObject& zone) {
  if (auto* box = zone.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

}  // namespace

// The zone fires once: its box goes off at the first entry.
void PlayerOffRoad::EnterPickUpZone(engine::GameObject& zone) {
  OffRoadManager* manager = OffRoadManager::instance;
  DisableBox(zone);
  pickup = zone.ref();
  if (Bus* bus = gameObject().GetComponent<Bus>()) bus->StopBus();
  if (auto* controller = gameObject().GetComponent<engine::VehicleController>()) {
    controller->engineRunning = false;
  }
  // The body to hold is that of the vehicle kit's player vehicle, looked up separately from this
  // object. Kinematic keeps physics from rolling the bus off the park point it is set on below.
  engine::VehicleKit* kit = services().vehicles;
  engine::GameObject* vehicle = kit ? Resolve(kit->playerVehicle) : nullptr;
  if (auto* body = vehicle ? vehicle->GetComponent<engine::Rigidbody>() : nullptr) {
    body->SetKinematic(true);
  }
  if (!manager) return;
  const int level = prefs::Read(*services().prefs, prefs::SelectedLevel);
  // A saved level outside the list leaves the bus where it stopped, and the door button is still
  // offered.
  if (level >= 0 && level < static_cast<int>(manager->compPos.size())) {
    if (engine::GameObject* park = Resolve(manager->compPos[level])) {
      transform().SetRotation(park->transform().rotation());
      transform().SetPosition(park->transform().position());
    }
  }
  manager->GameplayCanvasOff();
  scene::Show(*manager, manager->DoorOpenBtn, true);
}

// Once per plaza: its box goes off, so driving through again after paying never stops the bus.
void PlayerOffRoad::EnterTollPlaza(engine::GameObject& plaza) {
  OffRoadManager* manager = OffRoadManager::instance;
  tollplaza = plaza.ref();
  DisableBox(plaza);
  if (!manager) return;
  manager->FreezeBus(true);
  scene::Show(*manager, manager->TollPanel, true);
}

void PlayerOffRoad::OpenDoor() {
  if (OffRoadManager* manager = OffRoadManager::instance) {
    scene::Show(*manager, manager->DoorOpenBtn, false);
  }
  // A repeated press still hides the button above but cannot start a second sequence, which would
  // complete the level again.
  if (door_opened_) return;  // the level is won once
  door_opened_ = true;
  StartSequence(DoorSequence());
}

// Door camera, door open, the zone's passengers walk to the door, fade out, the win.
engine::Sequence PlayerOffRoad::DoorSequence() {
  if (OffRoadManager* manager = OffRoadManager::instance) {
    scene::Show(*manager, manager->drivingCameraRig, false);
  }
  scene::Show(*this, DoorCam, true);  // its animator plays the camera move as it is shown
  // The waits come to 2.1 + 1 + 4 = 7.1 s from the camera to the win.
  co_await engine::Wait(2.1);

  scene::Play(*this, Door, states::Open);
  co_await engine::Wait(1);

  // Resolved after the waits, since the zone may be gone by now; without it nobody walks but the
  // level still completes.
  engine::GameObject* zone = Resolve(pickup);
  if (auto* stop = zone ? zone->GetComponent<StopCollider>() : nullptr) {
    for (const engine::ObjectRef& ref : stop->passengers) {
      engine::GameObject* passenger = Resolve(ref);
      if (!passenger) continue;
      if (auto* animator = passenger->GetComponentInChildren<engine::Animator>()) {
        animator->Play(states::Walk);
      }
      // Enabling the walker is what sends the passenger off: its OnEnable reads the door point
      // from the bus and sets the agent's destination.
      if (auto* walker = passenger->GetComponent<WalkBehaviour>()) walker->SetEnabled(true);
    }
  }
  co_await engine::Wait(4);

  // With the manager gone there is no level left to complete, so the sequence just ends.
  if (OffRoadManager* manager = OffRoadManager::instance) {
    scene::Show(*manager, manager->blackOverlay, true);
    manager->PlayOverlay(states::OverlayOn);
    manager->LevelComplete();
  }
}
