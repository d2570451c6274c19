/*
 * Stages the camera and the bus for a trigger's cut scene. ParkAndOpenDoor runs as a coroutine: it
 * parks through ParkBusAt at once, then goes on in two timed steps, looking the bus up afresh
 * after each wait. ChooseCameraView stands apart from that sequence and only sets which child view
 * is active.
 */
#include "offroad/OffroadCinematics.h"

#include "core/AnimationStates.h"
#include "driving/Bus.h"
#include "driving/CutSceneBus.h"
#include "driving/DrivingScene.h"
#include "driving/scene/SceneWait.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/vehicle/VehicleController.h"

namespace offroad {
namespace {

constexpr int kLastLevel = 14;

}  // namespace

void ChooseCameraView(engine::GameObject& camera_setup, int level) {
  // -1 matches neither index in the loop below, so both children are switched off: level 5 leaves
  // a remainder of 2 and ends there.
  int view = level % 3 == 0 ? 1 : level % 3 == 1 ? 0 : -1;
  // Needed after the modulo, since -3 % 3 is 0 too and would pick child 1.
  if (level < 0 || level > kLastLevel) view = -1;
  for (int i = 0; i < 2; ++i) {
    if (engine::GameObject* child = camera_setup.child(i)) child->SetActive(i == view);
  }
}

void ParkBusAt(engine::GameObject& bus, const engine::GameObject& park_point) {
  if (Bus* behaviour = bus.GetComponent<Bus>()) {
    cut_scene::Freeze(*behaviour);
    cut_scene::ParkAt(*behaviour, park_point);
  }
}

engine::Sequence ParkAndOpenDoor(const engine::Component& trigger,
                                 engine::ObjectRef cut_scene_camera) {
  if (!ActiveDrivingScene(trigger)) co_return;
  engine::GameObject* park_point = trigger.gameObject().child(0);
  if (Bus* bus = cut_scene::SceneBus(trigger); bus && park_point) {
    ParkBusAt(bus->gameObject(), *park_point);
  }

  // `scene` is taken anew from each wait, since the scene may go while the coroutine is suspended.
  DrivingScene* scene = &co_await driving_scene::WaitInScene(trigger, 1);
  if (Bus* bus = cut_scene::SceneBus(trigger)) {
    if (engine::VehicleController* controller = bus->controller())
      controller->engineRunning = false;
  }
  if (engine::GameObject* camera = trigger.Resolve(cut_scene_camera)) camera->SetActive(true);
  scene->cutScenes.PlayOverlay(states::OverlayOff);

  scene = &co_await driving_scene::WaitInScene(trigger, 0.5);
  if (engine::GameObject* bus = scene->bus.SpawnedBus()) {
    if (auto* door = bus->GetComponentInChildren<engine::Animator>()) door->Play(states::Open);
  }
}

}  // namespace offroad
