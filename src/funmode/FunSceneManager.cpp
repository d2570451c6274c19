/*
 * Runs the fun scene around the driving: picks the bus, shows speed and coins, and handles pause,
 * scene changes, control scheme and view toggles. Other components reach it through the static
 * instance and ask for the bus, which is chosen on first request. Stored preferences decide the
 * bus and the control scheme, and the vehicle kit receives both. Timed steps run as sequences;
 * those for pausing and leaving wait in real time because the game clock may be stopped.
 */
#include "funmode/FunSceneManager.h"

#include <fmt/format.h>

#include "ads/AdsHandler.h"
#include "core/AnalyticsEvents.h"
#include "core/GameMode.h"
#include "core/NoInterNet.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "funmode/PlayerFunMode.h"
#include "menu/UIManager.h"
#include "platform/device/Device.h"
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

// May be null, so callers test it before each use.
AdsHandler* Ads() { return AdsHandler::Instance; }

constexpr int kBigMemoryMB = 2048;  // above this the exterior camera sees further
constexpr float kNearFarClip = 170.0f;
constexpr float kFarFarClip = 250.0f;
constexpr double kLoadingCoverSeconds = 3.0;  // real time before a scene change
constexpr double kPauseCoverSeconds = 3.0;    // real time before the pause interstitial
constexpr double kAfterPauseAdSeconds = 1.0;

}  // namespace

FunSceneManager::~FunSceneManager() {
  // Cleared only by its holder, so a manager that took the pointer later keeps it.
  if (instance == this) instance = nullptr;
}

void FunSceneManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FunSceneManager::Awake() {
  instance = this;
  SetFarClip(StartFarClip());
  // Retry can be pressed from the pause menu with time at 0, and the reloaded scene would
  // otherwise start frozen.
  services().clock->SetTimeScale(1);
}

float FunSceneManager::StartFarClip() const {
  // Without a device service the memory counts as 0, which picks the shorter distance; exactly
  // 2048 MB does too.
  const int memory = services().device ? services().device->SystemMemoryMB() : 0;
  return memory <= kBigMemoryMB ? kNearFarClip : kFarFarClip;
}

// Sets the distance both in the vehicle kit's camera settings and on the camera's own lens, so
// that the two agree.
void FunSceneManager::SetFarClip(float metres) {
  if (engine::VehicleKit* kit = services().vehicles) kit->camera.farClip = metres;
  engine::GameObject* camera = Resolve(drivingCamera);
  if (auto* lens = camera ? camera->GetComponent<engine::Camera>() : nullptr) {
    lens->farClipPlane = metres;
  }
}

void FunSceneManager::Start() {
  if (Ads()) Ads()->ShowAdSmart();
  if (NoInterNet::Instances) NoInterNet::Instances->checkForInterNet();
  ChooseBus();
  if (Ads()) {
    Ads()->ShowBanner();
    Ads()->LogEvent(events::FunMode);
  }
  Controls();
  // The controls stay hidden until the start button's sequence shows them.
  GameplayCanvasOff();
}

void FunSceneManager::ChooseBus() {
  // Another component's Start, such as the brake's, may ask for the bus before this one has run.
  // The first caller makes the choice and later calls keep it.
  if (bus_chosen_) return;
  // Set before the lookup, so a choice that fails is not retried and logged again on every frame
  // by Update.
  bus_chosen_ = true;
  const engine::PreferenceStore& store = *services().prefs;
  CurrentBus = prefs::Read(store, UIManager::IsOnce ? prefs::SelectedBusTry : prefs::SelectedBus);
  // The bounds are checked before the list is indexed. With four buses a stored 4 is reported and
  // becomes bus 0; an empty list is reported too and leaves no bus.
  if (CurrentBus < 0 || CurrentBus >= static_cast<int>(Busses.size()) ||
      !Resolve(Busses[CurrentBus])) {
    engine::log::Error(
        fmt::format("FunSceneManager: the stored bus is {}, expected a bus 0..{}; driving bus 0",
                    CurrentBus, static_cast<int>(Busses.size()) - 1));
    CurrentBus = 0;
  }
  engine::GameObject* bus = Busses.empty() ? nullptr : Resolve(Busses[CurrentBus]);
  if (!bus) return;
  bus->SetActive(true);
  busPlayer = bus->ref();
  if (engine::VehicleKit* kit = services().vehicles) {
    // Done here rather than in Start, so the kit knows the bus as soon as anyone has asked for it.
    kit->playerVehicle = busPlayer;
    kit->camera.target = busPlayer;
  }
}

engine::GameObject* FunSceneManager::ChosenBus() {
  ChooseBus();
  return Resolve(busPlayer);
}

engine::VehicleController* FunSceneManager::BusController() {
  engine::GameObject* bus = ChosenBus();
  return bus ? bus->GetComponent<engine::VehicleController>() : nullptr;
}

engine::Rigidbody* FunSceneManager::BusBody() {
  engine::GameObject* bus = ChosenBus();
  return bus ? bus->GetComponent<engine::Rigidbody>() : nullptr;
}

void FunSceneManager::Update() {
  if (engine::VehicleController* bus = BusController()) {
    scene::SetText(*this, SpeedText, fmt::format("{:.0f}", bus->speed));
  }
  // Read afresh each frame, so coins paid by a level show up without anyone notifying this object.
  scene::SetText(*this, CoinText, std::to_string(prefs::Read(*services().prefs, prefs::Coin)));
}

// --- Engine start delay ------------------------------------------------------------------------

void FunSceneManager::StartBtn() { StartSequence(EngineStartDelay()); }

engine::Sequence FunSceneManager::EngineStartDelay() {
  // The bus can be driven 0.5 s after the press, and the controls appear 1.3 s later, at 1.8 s.
  co_await engine::Wait(0.5);
  if (engine::VehicleController* bus = BusController()) bus->canControl = true;
  co_await engine::Wait(1.3);
  GameplayCanvasON();
}

void FunSceneManager::GameplayCanvasOff() { SetGameplayCanvas(false); }
void FunSceneManager::GameplayCanvasON() { SetGameplayCanvas(true); }

void FunSceneManager::SetGameplayCanvas(bool shown) {
  engine::GameObject* panel = Resolve(ControlPanel);
  if (auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr) {
    group->alpha = shown ? 1.0f : 0.0f;
    // Alpha alone would leave invisible buttons that still catch touches, so raycasts and
    // interaction are switched along with it.
    group->blocksRaycasts = shown;
    group->interactable = shown;
  }
  scene::Show(*this, DashBoard, shown);
}

// --- Pause, resume, home, retry ----------------------------------------------------------------

void FunSceneManager::Pause() {
  if (Ads()) Ads()->HideSmartBannerAd();
  services().clock->SetTimeScale(0);
  scene::Show(*this, PausePanel, true);
  // A second press replaces the running sequence, so two of them cannot both show ads and move the
  // panels.
  StopSequence(pause_sequence_);
  pause_sequence_ = StartSequence(PauseSequence());
}

// Real time: the game is frozen behind it.
engine::Sequence FunSceneManager::PauseSequence() {
  scene::Show(*this, LoadingPanel, true);
  services().clock->SetTimeScale(0);
  co_await engine::WaitRealtime(kPauseCoverSeconds);
  // The interstitial is requested 3 s after the pause and the cover lifts at 4 s, revealing the
  // pause menu beneath.
  if (Ads()) Ads()->ShowNonVideo_Interstitial();
  co_await engine::WaitRealtime(kAfterPauseAdSeconds);
  scene::Show(*this, LoadingPanel, false);
  scene::Show(*this, PausePanel, true);
}

// A resume pressed under the cover ends the pause sequence too, so the pause menu cannot come
// back over the running game.
void FunSceneManager::Resume() {
  StopSequence(pause_sequence_);
  scene::Show(*this, LoadingPanel, false);
  services().clock->SetTimeScale(1);
  scene::Show(*this, PausePanel, false);
  if (Ads()) Ads()->ShowAdSmart();
}

void FunSceneManager::Home() {
  if (Ads()) Ads()->HideSmartBannerAd();
  UIManager::IsOnce = false;  // the next visit drives the owned bus
  StartSequence(LoadingSequence(scenes::kMenu));
}

void FunSceneManager::Retry() {
  if (Ads()) Ads()->HideSmartBannerAd();
  // A retry goes back to the owned bus as well, even if this visit was driving the one on trial.
  UIManager::IsOnce = false;
  StartSequence(LoadingSequence(scenes::kFun));
}

engine::Sequence FunSceneManager::LoadingSequence(int build_index) {
  scene::Show(*this, LoadingPanel, true);
  // A game-time wait would not end when the player leaves from the pause menu, where time stands
  // still.
  co_await engine::WaitRealtime(kLoadingCoverSeconds);
  lastSceneRequest = build_index;
  services().scenes->LoadScene(build_index);
}

// --- Control scheme, interior view, headlights -------------------------------------------------

void FunSceneManager::Controls() {
  // Before the kit test, so the highlighted frame follows the stored scheme even when there is no
  // vehicle kit.
  Controlshover();
  engine::VehicleKit* kit = services().vehicles;
  if (!kit) return;
  // Any stored value other than 1 or 2 means touch buttons.
  switch (prefs::Read(*services().prefs, prefs::Controls)) {
    case 1:
      kit->mobileInput = engine::MobileInput::SteeringWheel;
      break;
    case 2:
      kit->mobileInput = engine::MobileInput::Gyro;
      break;
    default:
      kit->mobileInput = engine::MobileInput::TouchButtons;
      break;
  }
}

void FunSceneManager::Buttons() {
  // Stored first, because Controls takes the scheme from the preferences and not from an argument.
  prefs::Write(*services().prefs, prefs::Controls, 0);
  Controls();
}

void FunSceneManager::Steering() {
  prefs::Write(*services().prefs, prefs::Controls, 1);
  Controls();
}

void FunSceneManager::Tilt() {
  prefs::Write(*services().prefs, prefs::Controls, 2);
  Controls();
}

void FunSceneManager::Controlshover() {
  // All frames are hidden before one is shown, so the previous choice does not stay lit. A stored
  // value outside the list leaves none lit.
  for (const engine::ObjectRef& frame : Hover) scene::Show(*this, frame, false);
  const int scheme = prefs::Read(*services().prefs, prefs::Controls);
  if (scheme >= 0 && scheme < static_cast<int>(Hover.size())) {
    scene::Show(*this, Hover[scheme], true);
  }
}

void FunSceneManager::InteriorOnOff() {
  PlayerFunMode* player = PlayerFunMode::instance;
  engine::GameObject* interior = player ? player->Resolve(player->Interior) : nullptr;
  if (!interior) return;
  // Taken before the toggle, so it describes the view being left. Going in sets the far clip to 0
  // and hides the dashboard; coming out restores 170 or 250 and shows it again.
  const bool inside = interior->activeSelf();
  interior->SetActive(!inside);
  SetFarClip(inside ? StartFarClip() : 0.0f);
  scene::Show(*this, DashBoard, inside);
}

// Does nothing when there is no player or its lights do not resolve.
void FunSceneManager::HeadLight() {
  PlayerFunMode* player = PlayerFunMode::instance;
  if (engine::GameObject* lights = player ? player->Resolve(player->HeadLights) : nullptr) {
    lights->SetActive(!lights->activeSelf());
  }
}
