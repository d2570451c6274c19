/*
 * Turns the first touch by the object tagged Player into the drop-off ending. OnTriggerEnter
 * guards and starts one sequence, which picks the camera view, stops the bus, leaves the parking
 * and the door to ParkAndOpenDoor, then lets the passengers off, fills in the cash texts and calls
 * LevelComplete. The manager is read again after the waits, since it may have gone meanwhile.
 */
#include "offroad/DropCollider.h"

#include <string>

#include "core/AnimationStates.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "core/Tags.h"
#include "driving/Bus.h"
#include "driving/BusStop.h"
#include "driving/GameplaySoundController.h"
#include "offroad/OffRoadManager.h"
#include "offroad/OffroadCinematics.h"
#include "platform/scene/GameObject.h"

void DropCollider::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag(tags::Player) || played || !OffRoadManager::instance) return;
  // Set before the sequence starts, so a second contact cannot start another. An entry while there
  // is no manager leaves it false.
  played = true;
  OffRoadManager::instance->DisableHorn();
  StartSequence(Cinematic());
}

// Park, open the door, let the passengers off, pay the level's cash and win. The win adds its
// own 1000 × (L + 1) on top, so the balance rises by twice what the panel's total reads.
engine::Sequence DropCollider::Cinematic() {
  OffRoadManager* manager = OffRoadManager::instance;
  if (engine::GameObject* camera = Resolve(cutSceneCamera)) {
    offroad::ChooseCameraView(*camera, manager->currentLevel);
  }
  manager->GameplayCanvasOff();
  manager->PlayOverlay(states::OverlayOn);
  if (Bus* bus = Bus::instance) bus->StopBus();
  co_await engine::Wait(0.5);

  co_await offroad::ParkAndOpenDoor(*this, cutSceneCamera);
  if (!OffRoadManager::instance) co_return;
  co_await engine::Wait(1);

  // ParkAndOpenDoor takes 1.5 s, so the passengers leave about 3 s after the bus is stopped, and
  // the cash is paid 2 s later.
  if (BusStop::instance) BusStop::instance->DropAtBusStop();
  co_await engine::Wait(2);

  if (!(manager = OffRoadManager::instance)) co_return;
  const int level = manager->currentLevel;
  prefs::Add(*services().prefs, prefs::Coins, 1000 * (level + 1));
  // For level 2 the panel reads 1500, 1500 and 3000.
  scene::SetText(*manager, manager->levelCashText, std::to_string(500 * (level + 1)));
  scene::SetText(*manager, manager->earnedCashText, std::to_string(500 * (level + 1)));
  scene::SetText(*manager, manager->totalCashText, std::to_string(1000 * (level + 1)));
  if (auto* sounds = GameplaySoundController::instance) sounds->Play(sounds->win);
  manager->PlayOverlay(states::OverlayOn);
  manager->LevelComplete();
}
