/*
 * Ends a level or a race when the player's bus or an opponent enters the trigger. The player's
 * arrival first records the level, in modes that keep records, then starts the drop-off cinematic;
 * in Multiplayer it stops the opponents and starts the race verdict instead. Both endings share
 * one fade-out and hold, and both close with a result menu. The sequences run across several
 * waits, so they look the controller and the bus up again rather than keep old pointers.
 */
#include "driving/Finish.h"

#include <algorithm>

#include "ads/AdFacade.h"
#include "core/AnalyticsEvents.h"
#include "core/AnimationStates.h"
#include "core/CoinAmounts.h"
#include "core/GameMode.h"
#include "core/NoInterNet.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "core/Tags.h"
#include "driving/Bus.h"
#include "driving/BusStop.h"
#include "driving/CutSceneBus.h"
#include "driving/DrivingScene.h"
#include "driving/scene/SceneWait.h"
#include "platform/scene/World.h"

namespace {

// Where a mode records its finished levels; FreeDrive and Multiplayer record none.
struct LevelRecord {
  prefs::FinishedFamily family;
  prefs::IntKey unlock;
  const char* event;
};

// The records are static, so the returned pointer stays valid after the call. RecordLevel takes
// nullptr to mean that nothing is stored or logged for the mode.
const LevelRecord* RecordOf(int mode) {
  static constexpr LevelRecord kParking{prefs::FinishedFamily::Parking, prefs::UnlockLevelParking,
                                        events::ParkingLevel};
  static constexpr LevelRecord kCareer{prefs::FinishedFamily::PickDrop, prefs::UnlockLevelPickDrop,
                                       events::CityLevel};
  static constexpr LevelRecord kHighway{prefs::FinishedFamily::Highway, prefs::UnlockLevelHighway,
                                        events::HighwayLevel};
  switch (static_cast<GameMode>(mode)) {
    case GameMode::Parking:
      return &kParking;
    case GameMode::Career:
      return &kCareer;
    case GameMode::Highway:
      return &kHighway;
    default:
      return nullptr;
  }
}

}  // namespace

// With 3 stored, finishing level 3 gives 4, while replaying level 1 leaves 3. A level above the
// stored value still adds just one.
int Finish::RaisedUnlock(int unlocked, int level) {
  if (level < unlocked) return unlocked;
  return std::min(unlocked + 1, prefs::kLastUnlockableLevel);
}

void Finish::OnTriggerEnter(engine::GameObject& other) {
  DrivingScene* controller = ActiveDrivingScene(*this);
  if (!controller) return;
  if (other.CompareTag(tags::Player)) {
    PlayerArrived(*controller);
  } else if (other.CompareTag(tags::Opponent)) {
    controller->cutScenes.DisableHorn();
    controller->effects.SetOpponentsStopped(true);
    StartSequence(RaceEnd("YOU LOSE!", false));
  }
}

void Finish::PlayerArrived(DrivingScene& controller) {
  if (NoInterNet::Instances) NoInterNet::Instances->checkForInterNet();
  const int mode = cut_scene::SelectedMode(*this);
  // Recording comes before the cinematic, so progress is kept even if the scene unloads during the
  // waits.
  RecordLevel(mode, controller.bus.CurrentLevel());
  controller.cutScenes.DisableHorn();
  if (mode == static_cast<int>(GameMode::Multiplayer)) {
    controller.effects.SetOpponentsStopped(true);
    StartSequence(RaceEnd("YOU Win!", true));
  } else {
    StartSequence(LaunchCinematic());
  }
}

void Finish::RecordLevel(int mode, int level) {
  const LevelRecord* record = RecordOf(mode);
  if (!record) return;
  engine::PreferenceStore& store = *services().prefs;
  store.SetInt(prefs::LevelFinishedKey(level, record->family), 1);
  prefs::Write(store, record->unlock, RaisedUnlock(prefs::Read(store, record->unlock), level));
  Ads().LogEvent(events::LevelEvent(record->event, prefs::Read(store, prefs::SelectedLevel)));
}

// Behind the fade: the maps and the HUD go, the bus stops and is held (at `park_point` when
// there is one). A wait in the scene ends the cinematic quietly when the scene went meanwhile.
engine::Sequence Finish::FadeOutAndHold(engine::GameObject* park_point) {
  // A reference is kept instead of the pointer because the marker may be gone after the wait;
  // Resolve below then gives nothing and the bus is held where it stopped.
  const engine::ObjectRef park = park_point ? park_point->ref() : engine::ObjectRef{};
  DrivingScene* controller = ActiveDrivingScene(*this);
  if (!controller) co_return;
  controller->cutScenes.ShowMaps(false);
  controller->cutScenes.PlayOverlay(states::OverlayOn);
  if (Bus* bus = cut_scene::SceneBus(*this)) bus->StopBus();
  // The pointer from before the wait may be stale, so it is replaced by the controller the wait
  // hands back.
  controller = &co_await driving_scene::WaitInScene(*this, 0.5);

  controller->cutScenes.ShowHud(false);
  if (Bus* bus = cut_scene::SceneBus(*this)) {
    // The drag Freeze returns is dropped, since neither ending releases the bus again.
    cut_scene::Freeze(*bus);
    if (engine::GameObject* marker = Resolve(park)) cut_scene::ParkAt(*bus, *marker);
  }
  // This is a plain wait that hands back no controller, which is why both callers ask for it again
  // and stop if there is none.
  co_await engine::Wait(1.0);
}

// Fade out, park the bus at the marker, show the finish from the cut-scene camera, open the door
// and let two passengers off, then the win menu. Parking has no door to open.
engine::Sequence Finish::LaunchCinematic() {
  // FreeDrive comes through here too, and gets the door and the passengers like Career and
  // Highway. The waits add up to 2.0 for Parking and 5.0 for the others.
  const bool parking = cut_scene::SelectedMode(*this) == static_cast<int>(GameMode::Parking);
  co_await FadeOutAndHold(gameObject().child(0));
  DrivingScene* controller = ActiveDrivingScene(*this);
  if (!controller) co_return;

  if (Bus* bus = cut_scene::SceneBus(*this)) cut_scene::SetEngine(*bus, false);
  scene::Show(*this, cutSceneCamera, true);
  if (!parking) controller->effects.ShowHudThrough(cutSceneCamera);
  controller->cutScenes.PlayOverlay(states::OverlayOff);
  controller = &co_await driving_scene::WaitInScene(*this, 0.5);

  if (!parking) {
    if (Bus* bus = cut_scene::SceneBus(*this)) cut_scene::OpenDoor(*bus);
    controller = &co_await driving_scene::WaitInScene(*this, 1.0);
    StartSequence(BusStop::DropPassengers(world(), controller->passengers.DropOffPassengers()));
    // The wait matches DropOffPassenger::kLifetime, so the menu holds off while the passengers
    // walk.
    controller = &co_await driving_scene::WaitInScene(*this, 2.0);
  }

  const int prize = coin_amounts::LevelPrize(controller->bus.CurrentLevel());
  controller->results.LevelComplete(prize, PrizeCash(prize));
}

// The race's end: freeze the bus behind the fade, show the verdict, then the result menu.
engine::Sequence Finish::RaceEnd(std::string line, bool won) {
  co_await FadeOutAndHold(nullptr);
  DrivingScene* controller = ActiveDrivingScene(*this);
  if (!controller) co_return;

  if (Bus* bus = cut_scene::SceneBus(*this)) cut_scene::SetEngine(*bus, false);
  controller->cutScenes.ShowStoryLine(line);
  controller->cutScenes.PlayOverlay(states::OverlayOff);
  controller = &co_await driving_scene::WaitInScene(*this, 2.5);

  if (won) {
    controller->results.LevelComplete(coin_amounts::kRacePrize,
                                      PrizeCash(coin_amounts::kRacePrize));
  } else {
    controller->results.LevelFailed();
  }
}
