// The offroad controller's level end, pause and leaving sequences, the HUD buttons and its side
// of the driving-scene seam and of the reward dispatch.
#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "core/AnalyticsEvents.h"
#include "core/AnimationStates.h"
#include "core/CoinAmounts.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "core/RewardNumbers.h"
#include "core/SceneHelpers.h"
#include "driving/Bus.h"
#include "driving/GameplaySoundController.h"
#include "driving/Player.h"
#include "driving/scene/FarClip.h"
#include "driving/scene/HudCanvas.h"
#include "offroad/OffRoadManager.h"
#include "offroad/PlayerOffRoad.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

namespace {

GameplaySoundController* Sounds() { return GameplaySoundController::instance; }

constexpr int kLastLevelWithNext = 13;  // a stored level below 14 after a win: play it next

// Null when the bus does not resolve or carries no Bus component, so callers test the result.
Bus* BusOf(const OffRoadManager& manager) {
  engine::GameObject* bus = manager.Resolve(manager.spawnedBus);
  return bus ? bus->GetComponent<Bus>() : nullptr;
}

}  // namespace

// --- Level end ---------------------------------------------------------------------------------

// A level is won once per visit: a second call (another ending, a stray binding) neither
// unlocks nor pays again.
void OffRoadManager::LevelComplete() {
  if (level_completed_) return;
  level_completed_ = true;
  engine::PreferenceStore& store = *services().prefs;
  const int level = prefs::Read(store, prefs::SelectedLevel);
  // Only a win on the newest unlocked level opens another: with 5 unlocked, winning 5 makes it 6,
  // while replaying 2 leaves it at 5. The comparison must precede the raise of SelectedLevel
  // below.
  if (level == prefs::Read(store, prefs::UnlockLevelOffroad)) {
    prefs::Add(store, prefs::UnlockLevelOffroad, 1);
  }
  const int next = prefs::Add(store, prefs::SelectedLevel, 1);
  Ads().LogEvent(events::LevelEvent(events::OffroadLevel, next));
  Ads().ShowVideo_Interstitial();
  // Paid by currentLevel, because the stored level has already moved on: after a win on level 3
  // the store holds 4, but the prize is still that of level 3.
  prefs::Add(store, prefs::Coins, coin_amounts::LevelPrize(currentLevel));
  StartSequence(CompleteSequence());
}

// Takes away the overlay that the cinematics play before the win panel comes up. The co_await is
// what makes this function a coroutine, so it cannot simply be dropped.
engine::Sequence OffRoadManager::CompleteSequence() {
  scene::Show(*this, blackOverlay, false);
  scene::Show(*this, completePanel, true);
  co_await engine::WaitRealtime(0);
}

// Leaves the stored level, the unlocked level and level_completed_ untouched; the coins passed in
// are added on each call.
void OffRoadManager::LevelComplete(int coins, const CashTexts& cash) {
  prefs::Add(*services().prefs, prefs::Coins, coins);
  ShowCash(cash);
  scene::Show(*this, completePanel, true);
}

// Fills in the texts only, without paying or opening a panel. The drop-off calls it before
// LevelWon, so the win panel opens with its figures in place.
void OffRoadManager::ShowCash(const CashTexts& cash) {
  scene::SetText(*this, levelCashText, cash.level);
  scene::SetText(*this, earnedCashText, cash.earned);
  scene::SetText(*this, totalCashText, cash.total);
}

void OffRoadManager::LevelFail() { StartSequence(FailSequence()); }

// The two seconds are real time, so the panel still comes up if the game clock is stopped
// meanwhile.
engine::Sequence OffRoadManager::FailSequence() {
  co_await engine::WaitRealtime(2);
  scene::Show(*this, failedPanel, true);
}

// --- Pause, home, retry, next (real time: they run while the game is frozen) -------------------

void OffRoadManager::showInter() { Ads().ShowNonVideo_Interstitial(); }

// The keys and controller buttons press the HUD's own buttons.
driving_scene::DrivingKeyOperations OffRoadManager::KeyOperations() {
  // This runs while the manager is still being constructed, to initialise keys_. Members declared
  // after keys_ do not exist yet, so the body must not use them directly; the lambdas reach the
  // manager only when they are called later.
  driving_scene::DrivingKeyOperations ops = ButtonKeys();
  ops.camera = [this] { InteriorOn(); };
  ops.pause = [this] { Pause(); };
  ops.resume = [this] { Resume(); };
  // False from Start, which hides the canvas, until EngineSequence shows it, and also whenever
  // there is no bus controller.
  ops.driving = [this] {
    return driving_scene::HudCanvasShown(*this, gamePlayCanvas) && BusController() != nullptr;
  };
  ops.paused = [this] { return pause_.Paused(); };
  return ops;
}

void OffRoadManager::Update() { keys_.Read(services().input); }

void OffRoadManager::Pause() {
  scene::Show(*this, miniMap, false);
  pause_.Pause();
  Click();
}

void OffRoadManager::Resume() {
  pause_.Resume();
  // Free mode is played without the mini-map, so resuming must not bring it back there.
  scene::Show(*this, miniMap, !InFreeMode());
  Click();
}

void OffRoadManager::Home() {
  Ads().HideSmartBannerAd();
  StartSequence(HomeSequence());
}

// The loading panel covers 1.5 + 2.5 = 4 s, with the interstitial asked for in between.
// RetrySequence and NextSequence also take 4 s but ask for it after 2.5 s.
engine::Sequence OffRoadManager::HomeSequence() {
  scene::Show(*this, loadingPanel, true);
  co_await engine::WaitRealtime(1.5);
  showInter();
  co_await engine::WaitRealtime(2.5);
  LoadScene(scenes::kMenu);
}

void OffRoadManager::Retry() { StartSequence(RetrySequence()); }

engine::Sequence OffRoadManager::RetrySequence() {
  scene::Show(*this, loadingPanel, true);
  co_await engine::WaitRealtime(2.5);
  showInter();
  co_await engine::WaitRealtime(1.5);
  ReloadScene();
  Ads().ShowAdSmart();
}

void OffRoadManager::Next() {
  Click();
  StartSequence(NextSequence());
}

engine::Sequence OffRoadManager::NextSequence() {
  scene::Show(*this, loadingPanel, true);
  // Read before the waits, so the choice rests on the level stored when the button was pressed.
  const int stored = prefs::Read(*services().prefs, prefs::SelectedLevel);
  co_await engine::WaitRealtime(2.5);
  showInter();
  co_await engine::WaitRealtime(1.5);
  // LevelComplete has already raised the stored level. After a win on level 12 it is 13, so the
  // scene reloads and Start picks up 13; after a win on level 13 it is 14, which leads to the
  // menu.
  if (stored <= kLastLevelWithNext) {
    ReloadScene();
  } else {
    LoadScene(scenes::kMenu);
  }
  Ads().ShowAdSmart();
}

// Sets the time scale back to 1 before leaving, because the player may come here from a paused
// game and the next scene should not start frozen.
void OffRoadManager::LoadScene(int build_index) {
  lastSceneRequest = build_index;
  services().clock->SetTimeScale(1);
  services().scenes->LoadScene(build_index);
}

// Loads by name but records the build index, so lastSceneRequest holds the same kind of value as
// after LoadScene.
void OffRoadManager::ReloadScene() {
  lastSceneRequest = services().scenes->activeSceneIndex();
  services().scenes->LoadScene(services().scenes->activeSceneName());
}

// --- HUD buttons -------------------------------------------------------------------------------

void OffRoadManager::Click() {
  if (Sounds()) Sounds()->Play(Sounds()->click);
}

// The interior object's own active flag is the toggle's state; no separate flag is kept. Without a
// bus, a Player component or an interior, only the click sounds.
void OffRoadManager::InteriorOn() {
  engine::GameObject* bus = Resolve(spawnedBus);
  Player* player = bus ? bus->GetComponent<Player>() : nullptr;
  engine::GameObject* interior = player ? Resolve(player->Interior) : nullptr;
  if (interior && interior->activeSelf()) {
    SetFarClip(far);
    interior->SetActive(false);
    scene::Show(*this, Dasshboard, true);
    scene::Show(*this, miniMap, true);
  } else if (interior) {
    // The distance must be saved before it is set to 0. With a far clip of 500, opening the
    // interior keeps 500 in far and closing it sets 500 again; in the other order, 0 would be
    // restored.
    far = driving_scene::FarClip(*this, drivingCamera);
    SetFarClip(0);
    interior->SetActive(true);
    scene::Show(*this, Dasshboard, false);
    scene::Show(*this, miniMap, false);
  }
  Click();
}

void OffRoadManager::SetFarClip(float metres) {
  driving_scene::SetFarClip(*this, drivingCamera, metres);
}

void OffRoadManager::RespawnBus() {
  Click();
  StartSequence(RespawnSequence());
}

// The bus is stopped before it is moved and started half a second after. It is looked up again
// after the wait, since it may have gone by then.
engine::Sequence OffRoadManager::RespawnSequence() {
  if (Bus* bus = BusOf(*this)) bus->StopBus();
  PlaceBusAt(respawnTransform);
  co_await engine::Wait(0.5);
  if (Bus* bus = BusOf(*this)) bus->StartBus();
}

void OffRoadManager::DoorOpen() {
  engine::GameObject* bus = Resolve(spawnedBus);
  Player* player = bus ? bus->GetComponent<Player>() : nullptr;
  if (player) scene::Show(*this, player->Interior, false);
  if (PlayerOffRoad::instance) PlayerOffRoad::instance->OpenDoor();
}

// Works like the fuel and toll videos: the stored number names the reward, and no coins are added
// here.
void OffRoadManager::WatchVideo() {
  prefs::Write(*services().prefs, prefs::RewardNumber, rewards::kCoinsVideo);
  Ads().ShowRewadedAd();
}

void OffRoadManager::TruckAD() {
  if (!truckURL.empty()) services().device->OpenURL(truckURL);
  Click();
}

// --- HUD, overlay and effects ------------------------------------------------------------------

void OffRoadManager::GameplayCanvasOff() { ShowHud(false); }
void OffRoadManager::GameplayCanvasON() { ShowHud(true); }

// Switches the canvas and the mini-map together, so a caller that wants the HUD without the map
// has to hide the map afterwards. ShowMaps changes the map alone.
void OffRoadManager::ShowHud(bool shown) {
  driving_scene::ShowHudCanvas(*this, gamePlayCanvas, shown);
  scene::Show(*this, miniMap, shown);
}

void OffRoadManager::ShowMaps(bool shown) { scene::Show(*this, miniMap, shown); }

void OffRoadManager::PlayOverlay(const char* state) { scene::Play(*this, blackOverlay, state); }

// Null when the scene has no sound controller or its scream reference does not resolve.
engine::AudioSource* OffRoadManager::ScreamSource() const {
  GameplaySoundController* sounds = Sounds();
  return sounds ? sounds->Resolve(sounds->scream) : nullptr;
}

// The offroad confetti shows where it stands.
void OffRoadManager::ShowCoinConfetti(const glm::vec3& /*coin_position*/) {
  scene::Show(*this, coinsConfetti, true);
}

void OffRoadManager::HideCoinConfetti() { scene::Show(*this, coinsConfetti, false); }

void OffRoadManager::ShowHitEmoji(bool shown) { scene::Show(*this, hitEmoji, shown); }

// Null without a usable bus, which is why callers test it each time instead of keeping it.
engine::VehicleController* OffRoadManager::BusController() const { return bus_.Controller(); }

engine::Rigidbody* OffRoadManager::BusBody() const { return bus_.Body(); }

// --- The toll plaza opens ----------------------------------------------------------------------

void OffRoadManager::OpenToll() {
  scene::Show(*this, TollPanel, false);
  // The bus is released before the barrier is looked up, so a missing player, plaza or animator
  // costs only the animation and never leaves the bus held at the toll.
  FreezeBus(false);
  PlayerOffRoad* player = PlayerOffRoad::instance;
  engine::GameObject* plaza = player ? Resolve(player->tollplaza) : nullptr;
  if (auto* barrier = plaza ? plaza->GetComponentInChildren<engine::Animator>() : nullptr) {
    barrier->Play(states::Open);  // the barrier clip's "open" lifts the arm
  }
}
