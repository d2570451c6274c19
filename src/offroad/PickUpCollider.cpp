/*
 * Runs the pick-up ending as one timed sequence started by the player's first entry. Its waits add
 * up to 9 s: 0.5 before parking, 1.5 inside ParkAndOpenDoor, 1 of horn and 6 for boarding. After
 * each wait the manager is fetched again, because the scene may have gone meanwhile; the sequence
 * then ends without a win.
 */
#include "offroad/PickUpCollider.h"

#include "core/AnimationStates.h"
#include "core/Tags.h"
#include "driving/Bus.h"
#include "driving/BusStop.h"
#include "offroad/OffRoadManager.h"
#include "offroad/OffroadCinematics.h"
#include "platform/scene/GameObject.h"

void PickUpCollider::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag(tags::Player) || played || !OffRoadManager::instance) return;
  // Set before the sequence starts, so another entry during the cinematic is turned away too.
  played = true;
  StartSequence(Cinematic());
}

// Park, open the door, sound the horn while the passengers walk in, then the win.
engine::Sequence PickUpCollider::Cinematic() {
  OffRoadManager* manager = OffRoadManager::instance;
  if (engine::GameObject* camera = Resolve(cutSceneCamera)) {
    offroad::ChooseCameraView(*camera, manager->currentLevel);
  }
  manager->PlayOverlay(states::OverlayOn);
  if (Bus* bus = Bus::instance) bus->StopBus();
  // The overlay gets half a second to come on before the canvas goes and the bus is moved to its
  // park point.
  co_await engine::Wait(0.5);

  if (!(manager = OffRoadManager::instance)) co_return;
  manager->GameplayCanvasOff();
  co_await offroad::ParkAndOpenDoor(*this, cutSceneCamera);

  if (!(manager = OffRoadManager::instance)) co_return;
  manager->EnableHorn();
  if (BusStop::instance) BusStop::instance->BoardAtBusStop();
  co_await engine::Wait(1);

  if (!(manager = OffRoadManager::instance)) co_return;
  manager->DisableHorn();
  co_await engine::Wait(6);

  if (!(manager = OffRoadManager::instance)) co_return;
  manager->PlayOverlay(states::OverlayOn);
  manager->LevelComplete();
}
