/*
 * Runs the cinematic for a stop as one sequence, started when an object tagged Player enters the
 * trigger. The sequence looks up the scene controller and the bus again after its waits, holds the
 * bus still in between, and ends by hiding its own object. The stored SecondStop value links the
 * level's two triggers: 0 while the first is to be served, 1 for the second. HideWhatIsDone reads
 * it before RevealNext changes it, so their order must stay.
 */
#include "driving/BoardPassengersTrigger.h"

#include "core/AnimationStates.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "core/Tags.h"
#include "driving/Bus.h"
#include "driving/BusStop.h"
#include "driving/CutSceneBus.h"
#include "driving/DrivingScene.h"
#include "driving/scene/SceneWait.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

void BoardPassengersTrigger::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag(tags::Player)) StartSequence(LaunchCinematic());
}

bool BoardPassengersTrigger::CareerOrHighway() const {
  const int mode = cut_scene::SelectedMode(*this);
  return mode == static_cast<int>(GameMode::Career) || mode == static_cast<int>(GameMode::Highway);
}

// Fade out, park and freeze the bus, open the door and let the passengers walk in, then fade
// back and hand the bus over: 11 s at a boarding stop, 11.5 s at the gas station. A wait in the
// scene ends the cinematic quietly when the scene went meanwhile.
engine::Sequence BoardPassengersTrigger::LaunchCinematic() {
  DrivingScene* controller = ActiveDrivingScene(*this);
  if (!controller) co_return;
  const bool gas_station = gameObject().name() == kGasStationTrigger;

  controller->cutScenes.PlayOverlay(states::OverlayOn);
  if (Bus* bus = cut_scene::SceneBus(*this)) bus->StopBus();
  // The pointer is taken anew from each scene wait, because the controller held before it may be
  // gone when the sequence resumes.
  controller = &co_await driving_scene::WaitInScene(*this, 0.5);

  controller->cutScenes.ShowHud(false);
  if (Bus* bus = cut_scene::SceneBus(*this)) {
    // The drag is kept in a member until Release puts it back near the end of the cinematic.
    orgDrag = cut_scene::Freeze(*bus);
    if (engine::GameObject* park_point = gameObject().child(0)) {
      cut_scene::ParkAt(*bus, *park_point);
      // RESET from now on brings the bus back to this stop, never behind it.
      if (engine::GameObject* reset = controller->bus.RespawnPoint()) {
        reset->transform().SetPosition(park_point->transform().position());
        reset->transform().SetRotation(park_point->transform().rotation());
      }
    }
  }
  controller = &co_await driving_scene::WaitInScene(*this, 1.0);

  if (Bus* bus = cut_scene::SceneBus(*this)) cut_scene::SetEngine(*bus, false);
  scene::Show(*this, cutSceneCamera, true);
  controller->cutScenes.PlayOverlay(states::OverlayOff);
  controller = &co_await driving_scene::WaitInScene(*this, 0.5);

  AtTheStop(controller->cutScenes, gas_station);
  if (gas_station) {
    // A plain wait does not renew `controller`, so only the trigger's own objects are used until
    // the next scene wait.
    co_await engine::Wait(0.5);
    scene::Play(*this, stop3, states::GasStation);
  }
  controller = &co_await driving_scene::WaitInScene(*this, 1.0);

  // With the station's extra 0.5 s, DisableHorn follows EnableHorn after 1.5 s there and after 1 s
  // at a boarding stop.
  controller->cutScenes.DisableHorn();
  controller = &co_await driving_scene::WaitInScene(*this, 6.0);

  controller->cutScenes.PlayOverlay(states::OverlayOn);
  co_await engine::Wait(0.5);

  if (Bus* bus = cut_scene::SceneBus(*this)) {
    // Undoes the hold in full: drag and sleep from Freeze, control from StopBus, and the engine,
    // which StopBus and StartBus both leave alone.
    cut_scene::Release(*bus, orgDrag);
    bus->StartBus();
    cut_scene::SetEngine(*bus, true);
  }
  HideWhatIsDone();
  controller = &co_await driving_scene::WaitInScene(*this, 1.0);

  controller->cutScenes.PlayOverlay(states::OverlayOff);
  controller = &co_await driving_scene::WaitInScene(*this, 0.5);

  controller->cutScenes.ShowHud(true);
  RevealNext();
  // Hiding its own object ends this sequence: nothing may follow it.
  gameObject().SetActive(false);
}

void BoardPassengersTrigger::AtTheStop(CutSceneHost& controller, bool gas_station) {
  if (!gas_station) {
    if (Bus* bus = cut_scene::SceneBus(*this)) cut_scene::OpenDoor(*bus);
  }
  controller.EnableHorn();
  if (!gas_station && BusStop::instance) BusStop::instance->BoardAtBusStop();
}

void BoardPassengersTrigger::HideWhatIsDone() {
  const int second_stop = prefs::Read(*services().prefs, prefs::SecondStop);
  if (second_stop == 1 && CareerOrHighway()) {
    engine::GameObject* station = Resolve(stop3);
    if (engine::GameObject* marker = station ? station->child(1) : nullptr) {
      marker->SetActive(false);
    }
    scene::Show(*this, cutSceneCamera, false);
  } else if (second_stop == 0) {
    // Passengers still walking disappear with their group.
    if (engine::GameObject* first = Resolve(stop1)) {
      // Just the first two children go, so stop1 itself stays as it is.
      for (size_t index : {0u, 1u}) {
        if (engine::GameObject* part = first->child(index)) part->SetActive(false);
      }
    }
    scene::Show(*this, cutSceneCamera, false);
  }
}

// In Career or Highway the first run finds 0, shows the station with its trigger and writes 1; the
// second finds 1, shows the destination with the finish and writes 0, back to the starting value.
void BoardPassengersTrigger::RevealNext() {
  engine::PreferenceStore& store = *services().prefs;
  const int second_stop = prefs::Read(store, prefs::SecondStop);
  if (second_stop == 0 && CareerOrHighway()) {
    scene::Show(*this, stop3, true);
    scene::Show(*this, boardTrigger2, true);
    prefs::Write(store, prefs::SecondStop, 1);
  } else if (second_stop == 1) {
    scene::Show(*this, stop2, true);
    scene::Show(*this, finish, true);
    prefs::Write(store, prefs::SecondStop, 0);
  }
}
