/*
 * Holds the staging of an offroad stop: which camera view to show, how the bus is held at its
 * place, and the timed run from parking to the open door. ParkAndOpenDoor uses ParkBusAt and
 * reaches bus and overlay through the OffRoadManager, while the view is chosen separately by the
 * caller.
 */
#include "offroad/OffroadCinematics.h"

#include "core/AnimationStates.h"
#include "offroad/OffRoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/vehicle/VehicleController.h"

namespace offroad {
namespace {

constexpr float kHeldDrag = 500.0f;  // per second: a bus with this drag cannot roll
constexpr int kLastLevel = 14;

}  // namespace

void ChooseCameraView(engine::GameObject& camera_setup, int level) {
  // Levels 0, 3, 6 show child 1, levels 1, 4, 7 show child 0, and levels 2, 5, 8 show neither.
  int view = level % 3 == 0 ? 1 : level % 3 == 1 ? 0 : -1;
  // Needed because a level such as 15 or -3 also leaves remainder 0 and would pick child 1.
  if (level < 0 || level > kLastLevel) view = -1;
  for (int i = 0; i < 2; ++i) {
    if (engine::GameObject* child = camera_setup.child(i)) child->SetActive(i == view);
  }
}

void ParkBusAt(engine::GameObject& bus, const engine::GameObject& park_point) {
  if (auto* body = bus.GetComponent<engine::Rigidbody>()) {
    body->Sleep();
    body->drag = kHeldDrag;
  }
  const glm::vec3 at = park_point.transform().position();
  const glm::vec3 here = bus.transform().position();
  // Keeps the bus's own height, so a park point set above or below the road does not lift or sink
  // it.
  bus.transform().SetPosition({at.x, here.y, at.z});
  bus.transform().SetRotation(park_point.transform().rotation());
}

engine::Sequence ParkAndOpenDoor(const engine::Component& trigger,
                                 engine::ObjectRef cut_scene_camera) {
  // The trigger is held by reference across the waits and must outlive the sequence. The manager
  // is fetched again after each wait, and the sequence ends early if it has gone.
  OffRoadManager* manager = OffRoadManager::instance;
  if (!manager) co_return;
  engine::GameObject* bus = manager->SpawnedBus();
  engine::GameObject* park_point = trigger.gameObject().child(0);
  if (bus && park_point) ParkBusAt(*bus, *park_point);
  co_await engine::Wait(1);

  if (!(manager = OffRoadManager::instance)) co_return;
  if (engine::VehicleController* controller = manager->BusController()) {
    controller->engineRunning = false;
  }
  if (engine::GameObject* camera = trigger.Resolve(cut_scene_camera)) camera->SetActive(true);
  manager->PlayOverlay(states::OverlayOff);
  co_await engine::Wait(0.5);

  if (!(manager = OffRoadManager::instance)) co_return;
  if ((bus = manager->SpawnedBus())) {
    if (auto* door = bus->GetComponentInChildren<engine::Animator>()) door->Play(states::Open);
  }
}

}  // namespace offroad
