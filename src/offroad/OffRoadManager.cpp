/*
 * Sets up an offroad level and runs it while it is played. Awake publishes the controller and
 * starts the clock; Start then applies the controls, picks the bus, checks the scene and sets up
 * the mode. The bus must be picked before it is placed, because the placing, freezing and fuel
 * code reach it through spawnedBus. Bus, level, mode and controls come from the preference store.
 * Timed steps are sequences: the story line leads to the start button, and StartEngine leads to
 * the HUD, the running engine and the ambient loop.
 */
#include "offroad/OffRoadManager.h"

#include <fmt/format.h>

#include "ads/AdsHandler.h"
#include "core/AnalyticsEvents.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "core/RewardNumbers.h"
#include "core/SceneHelpers.h"
#include "core/Tags.h"
#include "driving/GameplaySoundController.h"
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

// Null once the controller is destroyed, so code that waits has to read it again afterwards
// instead of keeping the pointer.
OffRoadManager* OffRoadManager::instance = nullptr;

namespace {

// May be null, so each use is guarded and the game then goes on without ads.
AdsHandler* Ads() { return AdsHandler::Instance; }

constexpr int kSmallMemoryMB = 1024;  // at or below: the camera sees 250 m
constexpr int kBigMemoryMB = 2048;    // above: 500 m; in between as authored
constexpr float kNearFarClip = 250.0f;
constexpr float kFarFarClip = 500.0f;
constexpr double kStorySeconds = 5.0;
constexpr int kStopPrice = 1000;  // coins for a refill or a toll
constexpr const char* kDamagedLine =
    "Sorry, this offroad level is damaged and cannot be played. Back to the menu...";
constexpr double kDamagedSeconds = 3.0;
constexpr const char* kFreeModeLine = "Enjoy yourself with this Bumpy Ride in Offroad Mode";

int Mode(const engine::PreferenceStore& store) { return prefs::Read(store, prefs::SelectedMode); }

bool Free(const engine::PreferenceStore& store) {
  return Mode(store) == static_cast<int>(GameMode::OffroadFree);
}

}  // namespace

OffRoadManager::~OffRoadManager() {
  // The comparison matters when a new controller has already taken over: the old one, destroyed
  // later, must not clear the new one's pointer. OnDestroy does the same, so it does not matter
  // which of the two runs first.
  if (instance == this) instance = nullptr;
  WithdrawDrivingScene(Slot::Offroad, this);
}

void OffRoadManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  WithdrawDrivingScene(Slot::Offroad, this);
}

// --- Creation and scene start ------------------------------------------------------------------

float OffRoadManager::FarClipFor(int memory_mb, float authored) {
  // With 300 authored, 1024 MB gives 250, 2048 MB gives 300 and 2049 MB gives 500.
  if (memory_mb <= kSmallMemoryMB) return kNearFarClip;
  if (memory_mb > kBigMemoryMB) return kFarFarClip;
  return authored;
}

bool OffRoadManager::InFreeMode() const { return Free(*services().prefs); }

void OffRoadManager::Awake() {
  instance = this;
  PublishDrivingScene(Slot::Offroad, this);
  // Without a device service the memory counts as 2049 MB, one above the big limit, so the far
  // clip becomes 500.
  const int memory = services().device ? services().device->SystemMemoryMB() : kBigMemoryMB + 1;
  SetFarClip(FarClipFor(memory, FarClip()));
  // PauseSequence sets the scale to 0 and ReloadScene leaves it as it is, so this line is what
  // makes a level reloaded during a pause run again.
  services().clock->SetTimeScale(1);
}

void OffRoadManager::Start() {
  instance = this;
  PublishDrivingScene(Slot::Offroad, this);
  if (Ads()) Ads()->ShowAdSmart();
  if (services().audio) services().audio->SetListenerVolume(1);
  GameplayCanvasOff();
  ApplyControls();
  ChooseBus();
  const int level = prefs::Read(*services().prefs, prefs::SelectedLevel);
  // Checked before SetUpMode, so a refused level gets neither its root shown nor its story
  // started; the controls and the bus are already set by then.
  if (auto fault = offroad::SceneFault(*this, level, InFreeMode())) {
    engine::log::Error(*fault);
    StartSequence(RefuseLevel());
    return;
  }
  SetUpMode();
  // Looked up after SetUpMode has switched the level roots. If nothing carries the tag,
  // respawnTransform keeps its value.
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
  int index = prefs::Read(*services().prefs, prefs::SelectedBus);
  // The range tests stand before Resolve because they protect the indexing. With 7 buses a stored
  // 7 is logged and becomes 0. An empty list, or a bus 0 that does not resolve either, ends below
  // with spawnedBus unchanged.
  if (index < 0 || index >= static_cast<int>(Busses.size()) || !Resolve(Busses[index])) {
    engine::log::Error(fmt::format(
        "OffRoadManager: stored \"SelectedBus\" is {}, expected a bus 0..{}; driving bus 0", index,
        static_cast<int>(Busses.size()) - 1));
    index = 0;
  }
  engine::GameObject* bus = Busses.empty() ? nullptr : Resolve(Busses[index]);
  if (!bus) return;
  spawnedBus = bus->ref();
  // BusController finds the bus through spawnedBus, so the assignment above has to come first. The
  // engine stays off until EngineSequence starts it.
  if (engine::VehicleController* controller = BusController()) controller->engineRunning = false;
  if (engine::VehicleKit* kit = services().vehicles) {
    kit->playerVehicle = spawnedBus;
    kit->camera.target = spawnedBus;
  }
}

// Takes one of three paths. Free mode uses the first start position and a fixed line; a mode that
// is neither free nor Offroad only offers the start button; Offroad checks the level, shows its
// root and places the bus. Each path sets currentLevel, from which the pay and the cut-scene view
// are worked out.
void OffRoadManager::SetUpMode() {
  const engine::PreferenceStore& store = *services().prefs;
  int level = prefs::Read(store, prefs::SelectedLevel);
  if (Free(store)) {
    scene::Show(*this, FreeMode, true);
    if (!position.empty()) PlaceBusAt(position[0]);
    if (Ads()) Ads()->LogEvent(events::OffroadFreeMode);
    currentLevel = level;
    StartSequence(StorySequence(kFreeModeLine));
    return;
  }
  if (Mode(store) != static_cast<int>(GameMode::Offroad)) {
    currentLevel = level;
    scene::Show(*this, startEngineButton, true);
    return;
  }
  if (level < 0 || level >= static_cast<int>(Levels.size()) || !Resolve(Levels[level])) {
    engine::log::Error(fmt::format(
        "OffRoadManager: stored \"SelectedLevel\" is {}, expected a level 0..{}; playing level 0",
        level, static_cast<int>(Levels.size()) - 1));
    level = 0;
  }
  // Every root is hidden first, so the chosen one is left alone on whatever the scene had active.
  for (const engine::ObjectRef& root : Levels) scene::Show(*this, root, false);
  if (!Levels.empty()) scene::Show(*this, Levels[level], true);
  // The list may be shorter than Levels; the bus then stays where it stands.
  if (level < static_cast<int>(position.size())) PlaceBusAt(position[level]);
  currentLevel = level;
  // A level without a line of its own gets an empty one, so the sequence still runs and brings up
  // the start button.
  const bool authored = level < static_cast<int>(storyTextsList.size());
  StartSequence(StorySequence(authored ? storyTextsList[level] : std::string()));
}

void OffRoadManager::PlaceBusAt(const engine::ObjectRef& place) {
  engine::GameObject* target = Resolve(place);
  engine::GameObject* bus = Resolve(spawnedBus);
  // If the place or the bus does not resolve, nothing moves; a respawn then only stops and
  // restarts the bus on the spot.
  if (!target || !bus) return;
  bus->transform().SetPosition(target->transform().position());
  bus->transform().SetRotation(target->transform().rotation());
  if (engine::VehicleController* controller = BusController()) controller->ResetMotion();
}

// The story line types itself out on the opening panel, the parent of the text.
engine::Sequence OffRoadManager::StorySequence(std::string line) {
  ShowStoryLine(line);
  co_await engine::Wait(kStorySeconds);
  // Resolved after the wait, because the text may have gone in those five seconds.
  engine::Text* text = Resolve(storyText);
  if (engine::GameObject* panel = text ? text->gameObject().parent() : nullptr) {
    panel->SetActive(false);
  }
  // Outside the panel check on purpose of the flow: the button has to appear even without a story
  // text, since the engine is started from it.
  scene::Show(*this, startEngineButton, true);
}

void OffRoadManager::ShowStoryLine(const std::string& line) {
  engine::Text* text = Resolve(storyText);
  if (!text) return;
  text->text = line;
  if (engine::GameObject* panel = text->gameObject().parent()) panel->SetActive(true);
}

// --- Control mode ------------------------------------------------------------------------------

void OffRoadManager::ApplyControls() {
  const int controls = prefs::Read(*services().prefs, prefs::Controls);
  // Only the highlight whose index equals the stored mode is shown; a stored 5 with three
  // highlights hides all three. This comes before the kit check, so the highlights also follow
  // when there is no vehicle kit.
  for (int i = 0; i < static_cast<int>(Hover.size()); ++i)
    scene::Show(*this, Hover[i], i == controls);
  engine::VehicleKit* kit = services().vehicles;
  if (!kit) return;
  switch (controls) {
    case 0:
      kit->mobileInput = engine::MobileInput::TouchButtons;
      break;
    case 1:
      kit->mobileInput = engine::MobileInput::SteeringWheel;
      break;
    case 2:
      kit->mobileInput = engine::MobileInput::Gyro;
      break;
    default:
      break;  // any other value leaves the input as it is
  }
}

void OffRoadManager::StoreControls(int controls) {
  // Written before ApplyControls, which reads the mode back from the store.
  prefs::Write(*services().prefs, prefs::Controls, controls);
  ApplyControls();
  Click();
}

void OffRoadManager::Buttons() { StoreControls(0); }
void OffRoadManager::Steering() { StoreControls(1); }
void OffRoadManager::Tilt() { StoreControls(2); }

// --- Engine start, pop-up and ambient loop -----------------------------------------------------

void OffRoadManager::StartEngine() {
  scene::Show(*this, startEngineButton, false);
  if (auto* sounds = GameplaySoundController::instance) sounds->Play(sounds->engineStart);
  // The pop-up first appears after 30 s and stays for 4, so it shows from 30 to 34, from 60 to 64
  // and so on. The method is named by a string, which has to follow a rename.
  InvokeRepeating("ToggleActivation", 30, 30);
  StartSequence(EngineSequence());
}

// Counted from the button press, the HUD and the engine come on at 1.5 s, the level-start sound
// plays at 2.5 s and the ambient loop begins at 17.5 s.
engine::Sequence OffRoadManager::EngineSequence() {
  co_await engine::Wait(1.5);
  GameplayCanvasON();
  if (engine::VehicleController* bus = BusController()) bus->engineRunning = true;
  // Has to follow GameplayCanvasON, which shows the mini map along with the HUD.
  if (Free(*services().prefs)) scene::Show(*this, miniMap, false);
  co_await engine::Wait(1);
  if (auto* sounds = GameplaySoundController::instance) sounds->Play(sounds->levelStart);
  co_await engine::Wait(15);
  StartSequence(AmbientLoop());
}

// Sound, message, sound, message...: one every 7 to 10 whole seconds.
engine::Sequence OffRoadManager::AmbientLoop() {
  for (;;) {
    co_await engine::Wait(engine::RandomRange(7, 11));
    // The upper bound is left out, so the pick is 0 to 6. A pick past the end of a shorter list
    // plays no sound or leaves the old message text, and the turn still passes on.
    const int pick = engine::RandomRange(0, 7);
    // randomST says whose turn it is: 0 for a sound, 1 for a message.
    if (randomST == 0) {
      randomST = 1;
      auto* sounds = GameplaySoundController::instance;
      engine::AudioSource* source = sounds ? sounds->Resolve(sounds->randomSound) : nullptr;
      if (source && pick < static_cast<int>(RandomAudioClips.size())) {
        source->clip = RandomAudioClips[pick];
        source->Play();
      }
      continue;
    }
    randomST = 0;
    engine::Text* text = Resolve(randomText);
    engine::GameObject* panel = text ? text->gameObject().parent() : nullptr;
    if (text && pick < static_cast<int>(randomTextsList.size())) text->text = randomTextsList[pick];
    if (panel) panel->SetActive(true);
    co_await engine::Wait(4);
    // The next wait starts only after the panel is hidden, so a sound follows the message before
    // it by 11 to 14 s.
    if ((text = Resolve(randomText)) && (panel = text->gameObject().parent())) {
      panel->SetActive(false);
    }
  }
}

void OffRoadManager::ToggleActivation() {
  // isActivated stays true until DeactivateObject runs, so a call in between neither shows the
  // pop-up again nor queues a second hide.
  if (isActivated) return;
  scene::Show(*this, WatchVideoPopUp, true);
  isActivated = true;
  Invoke("DeactivateObject", 4);
}

void OffRoadManager::DeactivateObject() {
  scene::Show(*this, WatchVideoPopUp, false);
  isActivated = false;
}

// --- Fuel and toll stops -----------------------------------------------------------------------

void OffRoadManager::FixedUpdate() {
  scene::SetText(*this, CoinText, std::to_string(prefs::Read(*services().prefs, prefs::Coins)));
  engine::VehicleController* bus = BusController();
  // While the tank is at 0 or below, every physics step freezes the bus and shows the panel again,
  // so the stop lasts until RefuelBus raises the fuel. A bus that does not use fuel never stops
  // here.
  if (!bus || !bus->useFuel || bus->fuelTank > 0.0f) return;
  FreezeBus(true);
  scene::Show(*this, FuelFillUpPanel, true);
}

void OffRoadManager::FreezeBus(bool frozen) {
  if (engine::Rigidbody* body = BusBody()) body->SetKinematic(frozen);
  if (engine::VehicleController* bus = BusController()) bus->engineRunning = !frozen;
}

void OffRoadManager::refill() {
  prefs::Add(*services().prefs, prefs::Coins, -kStopPrice);  // no balance check
  RefuelBus(rewards::kRefuelAmount);
}

void OffRoadManager::WatchToRefill() {
  // Stored before the ad is asked for, so the number is in place when the video ends; it stays
  // stored even if there are no ads.
  prefs::Write(*services().prefs, prefs::RewardNumber, rewards::kOffroadRefuel);
  if (Ads()) Ads()->ShowRewadedAd();
}

void OffRoadManager::RefuelBus(float fuel) {
  scene::Show(*this, FuelFillUpPanel, false);
  // The amount must be above 0, or the next FixedUpdate freezes the bus again and reopens the
  // panel.
  if (engine::VehicleController* bus = BusController()) bus->fuelTank = fuel;
  FreezeBus(false);
}

void OffRoadManager::TollPlazaPay() {
  prefs::Add(*services().prefs, prefs::Coins, -kStopPrice);  // no balance check
  OpenToll();
}

void OffRoadManager::WatchToTollPlaza() {
  prefs::Write(*services().prefs, prefs::RewardNumber, rewards::kOffroadToll);
  if (Ads()) Ads()->ShowRewadedAd();
}
