#include "offroad/DropCollider.h"

#include <string>

#include "core/AnimationStates.h"
#include "core/CoinAmounts.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "core/Tags.h"
#include "driving/Bus.h"
#include "driving/BusStop.h"
#include "driving/DrivingScene.h"
#include "driving/GameplaySoundController.h"
#include "driving/scene/SceneWait.h"
#include "offroad/OffRoadManager.h"
#include "offroad/OffroadCinematics.h"
#include "platform/scene/GameObject.h"

void DropCollider::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag(tags::Player) || played) return;
  DrivingScene* controller = ActiveDrivingScene(*this);
  if (!controller) return;
  played = true;
  controller->cutScenes.DisableHorn();
  StartSequence(Cinematic());
}

// Park, open the door, let the passengers off, pay the level's cash and win. The win adds its
// own 1000 × (L + 1) on top, so the balance rises by twice what the panel's total reads. A wait
// in the scene ends the cinematic quietly when the scene went meanwhile.
engine::Sequence DropCollider::Cinematic() {
  DrivingScene* controller = ActiveDrivingScene(*this);
  if (!controller) co_return;
  if (engine::GameObject* camera = Resolve(cutSceneCamera)) {
    offroad::ChooseCameraView(*camera, controller->bus.CurrentLevel());
  }
  controller->cutScenes.ShowHud(false);
  controller->cutScenes.PlayOverlay(states::OverlayOn);
  if (Bus* bus = Bus::instance) bus->StopBus();
  co_await driving_scene::WaitInScene(*this, 0.5);

  co_await offroad::ParkAndOpenDoor(*this, cutSceneCamera);
  co_await driving_scene::WaitInScene(*this, 1);

  if (BusStop::instance) BusStop::instance->DropAtBusStop();
  controller = &co_await driving_scene::WaitInScene(*this, 2);

  const int level = controller->bus.CurrentLevel();
  const int pay = coin_amounts::LevelPrize(level);
  prefs::Add(*services().prefs, prefs::Coins, pay);
  controller->results.ShowCash(PrizeCash(pay));
  if (auto* sounds = GameplaySoundController::instance) sounds->Play(sounds->win);
  controller->cutScenes.PlayOverlay(states::OverlayOn);
  controller->results.LevelWon();
}
