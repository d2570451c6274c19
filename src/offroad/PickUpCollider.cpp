#include "offroad/PickUpCollider.h"

#include "core/AnimationStates.h"
#include "core/Tags.h"
#include "driving/Bus.h"
#include "driving/BusStop.h"
#include "driving/DrivingScene.h"
#include "driving/scene/SceneWait.h"
#include "offroad/OffroadCinematics.h"
#include "platform/scene/GameObject.h"

void PickUpCollider::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag(tags::Player) || played || !ActiveDrivingScene(*this)) return;
  played = true;
  StartSequence(Cinematic());
}

// Park, open the door, sound the horn while the passengers walk in, then the offroad's own win
// (its prize, the unlock and the win panel). A wait in the scene ends the cinematic quietly when
// the scene went meanwhile.
engine::Sequence PickUpCollider::Cinematic() {
  DrivingScene* controller = ActiveDrivingScene(*this);
  if (!controller) co_return;
  if (engine::GameObject* camera = Resolve(cutSceneCamera)) {
    offroad::ChooseCameraView(*camera, controller->bus.CurrentLevel());
  }
  controller->cutScenes.PlayOverlay(states::OverlayOn);
  if (Bus* bus = Bus::instance) bus->StopBus();
  controller = &co_await driving_scene::WaitInScene(*this, 0.5);

  controller->cutScenes.ShowHud(false);
  co_await offroad::ParkAndOpenDoor(*this, cutSceneCamera);
  if (!(controller = ActiveDrivingScene(*this))) co_return;

  controller->cutScenes.EnableHorn();
  if (BusStop::instance) BusStop::instance->BoardAtBusStop();
  controller = &co_await driving_scene::WaitInScene(*this, 1);

  controller->cutScenes.DisableHorn();
  controller = &co_await driving_scene::WaitInScene(*this, 6);

  controller->cutScenes.PlayOverlay(states::OverlayOn);
  controller->results.LevelWon();
}
