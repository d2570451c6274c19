// The city HUD's buttons: engine, lights, horn, radio, interior view, input choice, respawn,
// pause and the ways out of a level.
#include "ads/AdFacade.h"
#include "core/AnimationStates.h"
#include "core/CoinAmounts.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "core/RewardNumbers.h"
#include "core/SceneHelpers.h"
#include "driving/Bus.h"
#include "driving/GameplayManager.h"
#include "driving/GameplaySoundController.h"
#include "driving/Player.h"
#include "driving/scene/ControlScheme.h"
#include "driving/scene/LeaveScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

namespace {

GameplaySoundController* Sounds() { return GameplaySoundController::instance; }

constexpr float kHornShare = 0.8f;  // the horn plays a little softer than the other sounds

// Resolves the clone anew on each call, which lets RespawnSequence ask again after its wait.
Bus* BusOf(const GameplayManager& manager) {
  engine::GameObject* bus = manager.Resolve(manager.spawnedBus);
  return bus ? bus->GetComponent<Bus>() : nullptr;
}

}  // namespace

// --- Engine start -----------------------------------------------------------------------------

void GameplayManager::StartEngine() { StartSequence(EngineSequence()); }

engine::Sequence GameplayManager::EngineSequence() {
  scene::Show(*this, startEngineButton, false);
  if (Sounds()) Sounds()->Play(Sounds()->engineStart);
  popUp_.OfferEvery30Seconds();
  co_await engine::Wait(1.5);
  scene::Show(*this, topUI, true);
  scene::Show(*this, controllerButtons, true);
  steering_.Show(services().vehicles);
  if (engine::VehicleController* bus = BusController()) bus->engineRunning = true;
  steering_.LightWheel(true);
  for (const engine::ObjectRef& map : {cityMap, offroadMap}) {
    engine::GameObject* panel = Resolve(map);
    if (auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr) {
      group->alpha = 1;
    }
  }
  co_await engine::Wait(1);
  if (Sounds()) Sounds()->Play(Sounds()->levelStart);
  co_await engine::Wait(15);
  RandomSoundAndText();
}

// --- Interior view and input choice -----------------------------------------------------------

void GameplayManager::InteriorOn() {
  engine::GameObject* bus = Resolve(spawnedBus);
  Player* player = bus ? bus->GetComponent<Player>() : nullptr;
  engine::GameObject* interior = player ? Resolve(player->Interior) : nullptr;
  engine::VehicleKit* kit = services().vehicles;
  if (!interior || !kit) return;
  const bool inside = interior->activeSelf();
  if (inside) {
    kit->camera.farClip = far;
  } else {
    // Saved before it is overwritten. With a far clip of 300, the first press stores 300 and sets
    // 0, and the next one puts 300 back; `far` means something only while the interior is shown.
    far = kit->camera.farClip;
    kit->camera.farClip = 0;
  }
  interior->SetActive(!inside);
  // `inside` is the state before the press, so the dashboard and the maps come back on leaving the
  // interior and go on entering it.
  scene::Show(*this, DashBoard, inside);
  scene::Show(*this, cityMap, inside);
  scene::Show(*this, offroadMap, inside);
}

void GameplayManager::ControllerSelection(int index) {
  driving_scene::kCountedFromOne.Apply(*this, index);
  if (index == 2 && services().vehicles) steering_.LightWheel(false);
  steering_.Show(services().vehicles);
  engine::GameObject* pause = Resolve(pauseMenu);
  if (pause && pause->activeInHierarchy()) ResumeButton();
  Click();
}

// --- Respawn ----------------------------------------------------------------------------------

void GameplayManager::RespawnBus() {
  Click();
  StartSequence(RespawnSequence());
}

engine::Sequence GameplayManager::RespawnSequence() {
  Bus* bus = BusOf(*this);
  engine::GameObject* target = Resolve(respawnTransform);
  // Stops the bus even when there is no respawn point; it then stays where it is and starts again
  // half a second later.
  if (bus) bus->StopBus();
  if (bus && target) {
    bus->transform().SetPosition(target->transform().position());
    bus->transform().SetRotation(target->transform().rotation());
    // Motion is reset after the move, once the bus stands at the respawn point.
    if (engine::VehicleController* controller = BusController()) controller->ResetMotion();
  }
  co_await engine::Wait(0.5);
  if ((bus = BusOf(*this))) bus->StartBus();
}

// The driving camera follows the bus that started last.
void GameplayManager::PointCameraAtBus() {
  // Uses Bus::instance, not spawnedBus; while no bus has registered there, the camera keeps its
  // target.
  if (engine::VehicleKit* kit = services().vehicles; kit && Bus::instance) {
    kit->camera.target = Bus::instance->gameObject().ref();
  }
}

// --- Pause and resume (game time: the city keeps running behind the menu) ----------------------

// The keys and controller buttons press the HUD's own buttons.
driving_scene::DrivingKeyOperations GameplayManager::KeyOperations() {
  driving_scene::DrivingKeyOperations ops = ButtonKeys();
  ops.camera = [this] { InteriorOn(); };
  ops.pause = [this] { PauseButton(); };
  ops.resume = [this] { ResumeButton(); };
  ops.driving = [this] { return scene::IsOpen(*this, topUI) && BusController() != nullptr; };
  ops.paused = [this] { return pause_.Paused(); };
  return ops;
}

void GameplayManager::PauseButton() { pause_.Run(PauseSequence()); }

engine::Sequence GameplayManager::PauseSequence() {
  Ads().HideSmartBannerAd();
  ShowLoadingPanel();
  Click();
  co_await engine::Wait(0.5);
  Ads().ShowRectBanner();
  StopOpponents();
  scene::Show(*this, cityMap, false);
  scene::Show(*this, offroadMap, false);
  MuteInGame();
  DisableHorn();
  if (engine::VehicleController* controller = BusController()) controller->canControl = false;
  if (engine::Rigidbody* body = BusBody()) body->SetVelocity({0, 0, 0});
  scene::Show(*this, BG, true);
  scene::Show(*this, pauseMenu, true);
  scene::Play(*this, pauseMenu, states::MenuOn);
  scene::Show(*this, topUI, false);
  scene::Show(*this, controllerButtons, false);
  co_await engine::Wait(3);
  Ads().ShowNonVideo_Interstitial();
  co_await engine::Wait(0.5);
  scene::Play(*this, loadingScreen, states::MenuOff);
  pause_.Finished();
}

// Ends the pause sequence wherever it is, so none of its later steps lands on the road.
void GameplayManager::ResumeButton() {
  pause_.End();
  StartSequence(ResumeSequence());
}

engine::Sequence GameplayManager::ResumeSequence() {
  PointCameraAtBus();
  DisableHorn();
  ShowLoadingPanel();
  Click();
  co_await engine::Wait(0.5);
  if (engine::VehicleController* controller = BusController()) controller->canControl = true;
  scene::Play(*this, loadingScreen, states::MenuOff);  // the road is the player's again at once
  if (Sounds()) Sounds()->OnSoundVolumeChange();       // and the engine is heard again
  scene::Play(*this, pauseMenu, states::MenuOff);
  scene::Show(*this, pauseMenu, false);
  scene::Show(*this, BG, false);
  scene::Show(*this, topUI, true);
  scene::Show(*this, controllerButtons, true);
  scene::Show(*this, cityMap, true);
  MoveOpponents();
  co_await engine::Wait(3.5);
  Ads().HideRectBanner();
  Ads().ShowAdSmart();
}

// --- Leaving: home and replay (real time: 6 s from the press to the load) ---------------------

void GameplayManager::HomeButton() {
  PointCameraAtBus();
  Ads().HideSmartBannerAd();
  StartSequence(LeaveSequence(scenes::kMenu, false));
}

void GameplayManager::ReplayButton() {
  // Loads the active scene again. The stored mode, level and bus are left alone, so the same run
  // is set up anew.
  StartSequence(LeaveSequence(services().scenes->activeSceneIndex(), true));
}

engine::Sequence GameplayManager::LeaveSequence(int build_index, bool smart_banner_after) {
  ShowLoadingPanel();
  Click();
  return driving_scene::LeaveScene(
      *this,
      {.buildIndex = build_index, .smartBannerAfter = smart_banner_after, .cover = loadingScreen},
      lastSceneRequest);
}

void GameplayManager::ExitGame() { services().device->Quit(); }

void GameplayManager::TruckAD() {
  Click();
  if (!truckURL.empty()) services().device->OpenURL(truckURL);
}

// --- The watch-video pop-up -------------------------------------------------------------------

// The menu's sound controller goes with the menu scene: the city's own click plays here.
void GameplayManager::Watch500VideoButton() {
  Click();
  if (!AdsPresent()) return;  // no video can come back with the reward
  prefs::Write(*services().prefs, prefs::RewardNumber, rewards::kCityWatch500Video);
  Ads().ShowRewadedAd();
}

void GameplayManager::GiveWatch500VideoReward() {
  prefs::Add(*services().prefs, prefs::Coins, coin_amounts::kVideoCoins);
}

// --- Driving sounds ---------------------------------------------------------------------------

void GameplayManager::MuteInGame() { SetDrivingSoundVolume(0); }

void GameplayManager::UnMuteInGame() {
  // Reads the stored volume instead of one remembered at the mute, so a setting changed in between
  // takes effect.
  SetDrivingSoundVolume(prefs::Read(*services().prefs, prefs::SFXVolume));
}

// The kit's shared sounds, the bus's engine and the horn. The setting is the engine's master
// volume: the balance of its idle and load loops stays the bus's own.
void GameplayManager::SetDrivingSoundVolume(float volume) {
  if (engine::VehicleKit* kit = services().vehicles) {
    kit->sounds.brake = volume;
    kit->sounds.crash = volume;
    kit->sounds.gearShift = volume;
    kit->sounds.wind = volume;
  }
  if (engine::VehicleController* bus = BusController()) bus->soundVolume = volume;
  GameplaySoundController* sounds = Sounds();
  if (engine::AudioSource* horn = sounds ? sounds->Resolve(sounds->horn) : nullptr) {
    horn->volume = volume * kHornShare;
  }
}
