/*
 * Runs the fun scene from wake to exit. Waking publishes the singleton and sets the clock going;
 * starting settles the bus and the control scheme, then hides the driving HUD until the start
 * button's delay has passed. The bus accessors share one lazy choice, so other behaviours may ask
 * for the bus before this one has started. Each frame reads the keys and refreshes the readouts,
 * and both ways out share one loading sequence.
 */
#include "funmode/FunSceneManager.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "core/AnalyticsEvents.h"
#include "core/GameMode.h"
#include "core/NoInterNet.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "core/TrialBus.h"
#include "driving/scene/ControlScheme.h"
#include "driving/scene/FarClip.h"
#include "driving/scene/HudCanvas.h"
#include "funmode/PlayerFunMode.h"
#include "platform/device/Device.h"
#include "platform/input/Haptics.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

FunSceneManager* FunSceneManager::instance = nullptr;

namespace {

// The exterior camera sees 170 m up to 2 GB (or on a device that does not say), 250 m above.
constexpr driving_scene::FarClipByMemory kFarClipByMemory{2048, 170.0f, 2048, 250.0f, 0};
constexpr double kLoadingCoverSeconds = 3.0;  // real time before a scene change

}  // namespace

FunSceneManager::~FunSceneManager() {
  // Cleared only while it still names this object, so a newer manager that took the pointer in its
  // Awake stays published.
  if (instance == this) instance = nullptr;
}

void FunSceneManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FunSceneManager::Awake() {
  instance = this;
  SetFarClip(StartFarClip());
  // Home and Retry load a scene without undoing the time scale of 0 that Pause sets, so it is put
  // back here.
  services().clock->SetTimeScale(1);
}

float FunSceneManager::StartFarClip() const {
  return kFarClipByMemory.ForDevice(*this, kFarClipByMemory.near);
}

void FunSceneManager::SetFarClip(float metres) {
  driving_scene::SetFarClip(*this, drivingCamera, metres);
}

void FunSceneManager::Start() {
  Ads().ShowAdSmart();
  if (NoInterNet::Instances) NoInterNet::Instances->checkForInterNet();
  ChooseBus();
  Ads().ShowBanner();
  Ads().LogEvent(events::FunMode);
  Controls();
  GameplayCanvasOff();
}

void FunSceneManager::ChooseBus() {
  if (bus_chosen_) return;
  // Set before the work, so the choice is made once even when it finds no bus; later callers then
  // get whatever bus_ holds.
  bus_chosen_ = true;
  CurrentBus =
      bus_.PickIndex(Busses, trial_bus::IsOnce ? prefs::SelectedBusTry : prefs::SelectedBus);
  // An empty list has no element to index, so it is caught before CurrentBus is used.
  engine::GameObject* bus = Busses.empty() ? nullptr : Resolve(Busses[CurrentBus]);
  if (!bus) return;
  bus->SetActive(true);
  bus_.Drive(*bus);
}

engine::GameObject* FunSceneManager::ChosenBus() {
  ChooseBus();
  return bus_.Get();
}

engine::VehicleController* FunSceneManager::BusController() {
  ChooseBus();
  return bus_.Controller();
}

engine::Rigidbody* FunSceneManager::BusBody() {
  ChooseBus();
  return bus_.Body();
}

void FunSceneManager::Update() {
  keys_.Read(services().input);
  if (engine::VehicleController* bus = BusController()) {
    // Rounded to a whole number: a speed of 42.6 reads 43. Without a controller the last text
    // stays.
    scene::SetText(*this, SpeedText, fmt::format("{:.0f}", bus->speed));
  }
  // Read from the preferences each frame, so coins added elsewhere appear without anyone telling
  // this class.
  scene::SetText(*this, CoinText, std::to_string(prefs::Read(*services().prefs, prefs::Coin)));
}

// --- Engine start delay ------------------------------------------------------------------------

void FunSceneManager::StartBtn() {
  scene::Show(*this, StartButton, false);
  StartSequence(EngineStartDelay());
}

engine::Sequence FunSceneManager::EngineStartDelay() {
  // Control is handed over 0.5 s after the tap and the HUD follows at 0.5 + 1.3 = 1.8 s. Both
  // waits are game time, so a stopped clock holds them.
  co_await engine::Wait(0.5);
  if (engine::VehicleController* bus = BusController()) bus->canControl = true;
  co_await engine::Wait(1.3);
  GameplayCanvasON();
}

void FunSceneManager::GameplayCanvasOff() { SetGameplayCanvas(false); }
void FunSceneManager::GameplayCanvasON() { SetGameplayCanvas(true); }

void FunSceneManager::SetGameplayCanvas(bool shown) {
  // The control panel is hidden through its canvas group and stays active, while the dashboard
  // object itself is switched on and off.
  driving_scene::ShowHudCanvas(*this, ControlPanel, shown);
  scene::Show(*this, DashBoard, shown);
}

// --- Pause, resume, home, retry ----------------------------------------------------------------

// The keys and controller buttons press the HUD's own buttons. The fun scene's HUD has no horn,
// indicators or hazard: those keys do nothing here.
driving_scene::DrivingKeyOperations FunSceneManager::KeyOperations() {
  // This runs while the members are being initialised, so the lambdas only capture this; panels,
  // bus and pause state are looked up when an operation is called.
  driving_scene::DrivingKeyOperations ops;
  ops.lights = [this] { HeadLight(); };
  ops.camera = [this] { InteriorOnOff(); };
  ops.pause = [this] { Pause(); };
  ops.resume = [this] { Resume(); };
  ops.driving = [this] {
    // The HUD is hidden until the start delay ends, so this is false before then even if the bus
    // is already chosen.
    return driving_scene::HudCanvasShown(*this, ControlPanel) && BusController() != nullptr;
  };
  ops.paused = [this] { return pause_.Paused(); };
  return ops;
}

void FunSceneManager::MediumImpact() {
  if (engine::Haptics* haptics = services().haptics) haptics->MediumImpact();
}

// The pause panel is up at once, under the cover.
void FunSceneManager::Pause() {
  services().clock->SetTimeScale(0);
  scene::Show(*this, PausePanel, true);
  // With this scene's timing the interstitial comes 3 s in and the cover lifts 1 s later, 4 s of
  // real time after the pause.
  pause_.Pause();
}

void FunSceneManager::Resume() { pause_.Resume(); }

void FunSceneManager::Home() {
  Ads().HideSmartBannerAd();
  trial_bus::IsOnce = false;  // the next visit drives the owned bus
  StartSequence(LoadingSequence(scenes::kMenu));
}

void FunSceneManager::Retry() {
  Ads().HideSmartBannerAd();
  trial_bus::IsOnce = false;
  StartSequence(LoadingSequence(scenes::kFun));
}

engine::Sequence FunSceneManager::LoadingSequence(int build_index) {
  scene::Show(*this, LoadingPanel, true);
  // Real time, because leaving while paused finds the clock at 0, where a game-time wait would not
  // end.
  co_await engine::WaitRealtime(kLoadingCoverSeconds);
  lastSceneRequest = build_index;
  services().scenes->LoadScene(build_index);
}

// --- Control scheme, interior view, headlights -------------------------------------------------

void FunSceneManager::Controls() {
  // Highlight and scheme both come from the stored preference, so a new choice must be written
  // before this is called.
  Controlshover();
  driving_scene::kCountedFromZeroOrButtons.Apply(*this,
                                                 prefs::Read(*services().prefs, prefs::Controls));
}

void FunSceneManager::Buttons() {
  // The stored value is 0 for the buttons, 1 for the wheel and 2 for tilt.
  prefs::Write(*services().prefs, prefs::Controls, 0);
  Controls();
}

void FunSceneManager::Steering() {
  prefs::Write(*services().prefs, prefs::Controls, 1);
  Controls();
}

// Without a tilt sensor the choice is refused (the player is told) and not stored.
void FunSceneManager::Tilt() {
  // Applied before it is stored, unlike the other two schemes, because this one can fail.
  // Returning here also leaves the highlight on the earlier choice.
  if (!driving_scene::kCountedFromZeroOrButtons.Apply(*this, 2)) return;
  prefs::Write(*services().prefs, prefs::Controls, 2);
  Controls();
}

void FunSceneManager::Controlshover() {
  driving_scene::kCountedFromZeroOrButtons.ShowHighlight(
      *this, Hover, prefs::Read(*services().prefs, prefs::Controls));
}

void FunSceneManager::InteriorOnOff() {
  PlayerFunMode* player = PlayerFunMode::instance;
  engine::GameObject* interior = player ? player->Resolve(player->Interior) : nullptr;
  if (!interior) return;
  const bool inside = interior->activeSelf();
  interior->SetActive(!inside);
  // `inside` is the state before the flip: when true the view is leaving the interior, so the
  // exterior distance and the dashboard come back.
  SetFarClip(inside ? StartFarClip() : 0.0f);
  scene::Show(*this, DashBoard, inside);
}

void FunSceneManager::HeadLight() {
  PlayerFunMode* player = PlayerFunMode::instance;
  // Without a player or its lights the press has no effect; otherwise it flips the lights object's
  // own active flag.
  if (engine::GameObject* lights = player ? player->Resolve(player->HeadLights) : nullptr) {
    lights->SetActive(!lights->activeSelf());
  }
}
