/*
 * Sets up the offroad scene, stores the control mode and runs the stops that hold the bus. Start
 * hides the HUD and picks the bus before it checks the scene, and lays out the mode only after
 * that check, because placing the bus needs spawnedBus to resolve. The engine button later starts
 * a timed sequence that brings up the HUD and lets the engine run. Level, mode, controls and coins
 * are read from the preference store when needed, so a write has to come before the call that
 * reads it. Fuel and toll each have a paid and a video route ending in one shared grant.
 */
#include "offroad/OffRoadManager.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "core/AnalyticsEvents.h"
#include "core/CoinAmounts.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "core/RewardNumbers.h"
#include "core/SceneHelpers.h"
#include "core/Tags.h"
#include "driving/GameplaySoundController.h"
#include "driving/scene/AmbientLoop.h"
#include "driving/scene/ControlScheme.h"
#include "driving/scene/FarClip.h"
#include "driving/scene/StoryPanel.h"
#include "menu/rewards/RewardDispatch.h"
#include "offroad/OffroadSceneCheck.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

OffRoadManager* OffRoadManager::instance = nullptr;

namespace {

// 250 m up to 1 GB, 500 m above 2 GB, as authored in between; a device that does not say is big.
constexpr driving_scene::FarClipByMemory kFarClipByMemory{1024, 250.0f, 2048, 500.0f, 2049};
constexpr const char* kDamagedLine =
    "Sorry, this offroad level is damaged and cannot be played. Back to the menu...";
constexpr double kDamagedSeconds = 3.0;
constexpr const char* kFreeModeLine = "Enjoy yourself with this Bumpy Ride in Offroad Mode";

// Kept as a plain int, since the stored number need not match an enumerator; callers cast the
// enumerator instead.
int Mode(const engine::PreferenceStore& store) { return prefs::Read(store, prefs::SelectedMode); }

bool Free(const engine::PreferenceStore& store) {
  return Mode(store) == static_cast<int>(GameMode::OffroadFree);
}

}  // namespace

// Clears the pointer only while it still names this object, so a manager that has already taken
// over in its own Awake stays reachable.
OffRoadManager::~OffRoadManager() {
  if (instance == this) instance = nullptr;
}

void OffRoadManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  seam_.Withdraw();
}

// --- Creation and scene start ------------------------------------------------------------------

bool OffRoadManager::InFreeMode() const { return Free(*services().prefs); }

void OffRoadManager::Awake() {
  instance = this;
  seam_.Publish();
  SetFarClip(kFarClipByMemory.ForDevice(*this, driving_scene::FarClip(*this, drivingCamera)));
  // ReloadScene leaves the time scale alone, so a retry from a paused game relies on this line to
  // get time moving again.
  services().clock->SetTimeScale(1);
}

void OffRoadManager::Start() {
  instance = this;
  seam_.Publish();
  Ads().ShowAdSmart();
  if (services().audio) services().audio->SetListenerVolume(1);
  GameplayCanvasOff();
  ApplyControls();
  ChooseBus();
  const int level = prefs::Read(*services().prefs, prefs::SelectedLevel);
  if (auto fault = offroad::SceneFault(*this, level, InFreeMode())) {
    engine::log::Error(*fault);
    // Returning here skips SetUpMode, so no level root is shown and no story line opens for a
    // scene that failed the check.
    StartSequence(RefuseLevel());
    return;
  }
  SetUpMode();
  // Searched after SetUpMode has shown the level. Without a tagged object respawnTransform keeps
  // its value, and if that does not resolve, a respawn leaves the bus where it stands.
  if (engine::GameObject* reset = world().FindWithTag(tags::ResetPoint)) {
    respawnTransform = reset->ref();
  }
  WeatherForStoredLevel();
}

// A level the scene cannot play is never half shown: the player reads why and goes back to
// the menu (real time, whatever the clock does meanwhile).
engine::Sequence OffRoadManager::RefuseLevel() {
  ShowStoryLine(kDamagedLine);
  co_await engine::WaitRealtime(kDamagedSeconds);
  LoadScene(scenes::kMenu);
}

void OffRoadManager::ChooseBus() {
  engine::GameObject* bus = bus_.Pick(Busses, prefs::SelectedBus);
  if (!bus) return;
  bus_.Drive(*bus);
  // The engine stays off until EngineSequence turns it on, 1.5 s after the start button.
  if (engine::VehicleController* controller = BusController()) controller->engineRunning = false;
}

void OffRoadManager::SetUpMode() {
  const engine::PreferenceStore& store = *services().prefs;
  int level = prefs::Read(store, prefs::SelectedLevel);
  if (Free(store)) {
    scene::Show(*this, FreeMode, true);
    if (!position.empty()) PlaceBusAt(position[0]);
    Ads().LogEvent(events::OffroadFreeMode);
    currentLevel = level;
    StartSequence(story_.Opening(kFreeModeLine));
    return;
  }
  // A stored mode that is neither offroad kind gets just the start button: no level root is
  // switched, the bus is not moved and no story runs.
  if (Mode(store) != static_cast<int>(GameMode::Offroad)) {
    currentLevel = level;
    scene::Show(*this, startEngineButton, true);
    return;
  }
  // Covers a negative level, one past the end and a root that no longer resolves. The fallback
  // changes the local value, not the preference.
  if (level < 0 || level >= static_cast<int>(Levels.size()) || !Resolve(Levels[level])) {
    engine::log::Error(fmt::format(
        "OffRoadManager: stored \"SelectedLevel\" is {}, expected a level 0..{}; playing level 0",
        level, static_cast<int>(Levels.size()) - 1));
    level = 0;
  }
  // All roots go off before the chosen one goes on, since the chosen one is in the same list. An
  // empty list still reaches here with level 0, hence the check before indexing.
  for (const engine::ObjectRef& root : Levels) scene::Show(*this, root, false);
  if (!Levels.empty()) scene::Show(*this, Levels[level], true);
  if (level < static_cast<int>(position.size())) PlaceBusAt(position[level]);
  currentLevel = level;
  const bool authored = level < static_cast<int>(storyTextsList.size());
  StartSequence(story_.Opening(authored ? storyTextsList[level] : std::string()));
}

// Moves the bus only if both the place and the bus resolve. Motion is reset after the move, for
// level starts and respawns alike.
void OffRoadManager::PlaceBusAt(const engine::ObjectRef& place) {
  engine::GameObject* target = Resolve(place);
  engine::GameObject* bus = Resolve(spawnedBus);
  if (!target || !bus) return;
  bus->transform().SetPosition(target->transform().position());
  bus->transform().SetRotation(target->transform().rotation());
  if (engine::VehicleController* controller = BusController()) controller->ResetMotion();
}

void OffRoadManager::ShowStoryLine(const std::string& line) { story_.Show(line); }

// --- Control mode ------------------------------------------------------------------------------

void OffRoadManager::ApplyControls() {
  const int controls = prefs::Read(*services().prefs, prefs::Controls);
  driving_scene::kCountedFromZero.ShowHighlight(*this, Hover, controls);
  driving_scene::kCountedFromZero.Apply(*this, controls);
}

// The write comes first because ApplyControls takes the mode from the store, not from this
// argument.
void OffRoadManager::StoreControls(int controls) {
  prefs::Write(*services().prefs, prefs::Controls, controls);
  ApplyControls();
  Click();
}

void OffRoadManager::Buttons() { StoreControls(0); }
void OffRoadManager::Steering() { StoreControls(1); }
// Without a tilt sensor the choice is refused (the player is told) and not stored.
void OffRoadManager::Tilt() {
  // Apply doubles as the test for the sensor. On success StoreControls applies the mode again,
  // this time with the highlight; on refusal the earlier choice stays stored.
  if (driving_scene::kCountedFromZero.Apply(*this, 2)) {
    StoreControls(2);
  } else {
    Click();
  }
}

// --- Engine start, pop-up and ambient loop -----------------------------------------------------

void OffRoadManager::StartEngine() {
  scene::Show(*this, startEngineButton, false);
  if (auto* sounds = GameplaySoundController::instance) sounds->Play(sounds->engineStart);
  popUp_.OfferEvery30Seconds();
  StartSequence(EngineSequence());
}

engine::Sequence OffRoadManager::EngineSequence() {
  co_await engine::Wait(1.5);
  GameplayCanvasON();
  if (engine::VehicleController* bus = BusController()) bus->engineRunning = true;
  // Has to follow GameplayCanvasON, which shows the mini-map along with the HUD; free mode does
  // without it.
  if (Free(*services().prefs)) scene::Show(*this, miniMap, false);
  co_await engine::Wait(1);
  if (auto* sounds = GameplaySoundController::instance) sounds->Play(sounds->levelStart);
  co_await engine::Wait(15);
  StartSequence(driving_scene::AmbientTurns(*this, {randomText, randomTextsList, RandomAudioClips},
                                            randomST));
}

void OffRoadManager::ToggleActivation() { popUp_.Show(); }

void OffRoadManager::DeactivateObject() { popUp_.Hide(); }

// --- Fuel and toll stops -----------------------------------------------------------------------

void OffRoadManager::FixedUpdate() {
  scene::SetText(*this, CoinText, std::to_string(prefs::Read(*services().prefs, prefs::Coins)));
  engine::VehicleController* bus = BusController();
  // Tested on every physics step, so while the tank is empty the bus is frozen and the panel shown
  // again each time. Hiding the panel alone does not end the stop; the tank must be filled.
  if (!bus || !bus->useFuel || bus->fuelTank > 0.0f) return;
  FreezeBus(true);
  scene::Show(*this, FuelFillUpPanel, true);
}

void OffRoadManager::FreezeBus(bool frozen) {
  if (engine::Rigidbody* body = BusBody()) body->SetKinematic(frozen);
  if (engine::VehicleController* bus = BusController()) bus->engineRunning = !frozen;
}

void OffRoadManager::refill() {
  prefs::Add(*services().prefs, prefs::Coins, -coin_amounts::kStopPrice);  // no balance check
  RefuelBus(rewards::kRefuelAmount);
}

// The reward number is stored before the video is asked for, because it tells the reward dispatch
// which grant to make. Nothing is refuelled here; that happens in RefuelBus.
void OffRoadManager::WatchToRefill() {
  prefs::Write(*services().prefs, prefs::RewardNumber, rewards::kOffroadRefuel);
  Ads().ShowRewadedAd();
}

// The amount replaces the tank's content instead of adding to it. It must be above zero, or the
// next FixedUpdate freezes the bus again.
void OffRoadManager::RefuelBus(float fuel) {
  scene::Show(*this, FuelFillUpPanel, false);
  if (engine::VehicleController* bus = BusController()) bus->fuelTank = fuel;
  FreezeBus(false);
}

void OffRoadManager::TollPlazaPay() {
  prefs::Add(*services().prefs, prefs::Coins, -coin_amounts::kStopPrice);  // no balance check
  OpenToll();
}

void OffRoadManager::WatchToTollPlaza() {
  prefs::Write(*services().prefs, prefs::RewardNumber, rewards::kOffroadToll);
  Ads().ShowRewadedAd();
}
