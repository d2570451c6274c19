#include "driving/BoardPassengersTrigger.h"

#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "driving/Bus.h"
#include "driving/BusStop.h"
#include "driving/CutSceneBus.h"
#include "driving/GameplayManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/World.h"

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr const char* kGasStationState = "Gas Station";
}  // namespace

void BoardPassengersTrigger::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag(kPlayerTag)) StartSequence(LaunchCinematic());
}

bool BoardPassengersTrigger::CareerOrHighway() const {
  const int mode = cut_scene::SelectedMode(*this);
  return mode == static_cast<int>(GameMode::Career) || mode == static_cast<int>(GameMode::Highway);
}

// Fade out, park and freeze the bus, open the door and let the passengers walk in, then fade
// back and hand the bus over: 11 s at a boarding stop, 11.5 s at the gas station.
engine::Sequence BoardPassengersTrigger::LaunchCinematic() {
  GameplayManager* manager = GameplayManager::instance;
  if (!manager) co_return;
  const bool gas_station = gameObject().name() == kGasStationTrigger;

  manager->PlayOverlay("Overlay On");
  if (Bus* bus = cut_scene::CityBus()) bus->StopBus();
  co_await engine::Wait(0.5);

  manager->ShowHud(false);
  if (Bus* bus = cut_scene::CityBus()) {
    orgDrag = cut_scene::Freeze(*bus);
    if (engine::GameObject* park_point = gameObject().child(0)) {
      cut_scene::ParkAt(*bus, *park_point);
    }
  }
  co_await engine::Wait(1.0);

  if (Bus* bus = cut_scene::CityBus()) cut_scene::SetEngine(*bus, false);
  manager->Show(cutSceneCamera, true);
  manager->PlayOverlay("Overlay Off");
  co_await engine::Wait(0.5);

  AtTheStop(gas_station);
  if (gas_station) {
    co_await engine::Wait(0.5);
    engine::GameObject* station = Resolve(stop3);
    auto* animator = station ? station->GetComponent<engine::Animator>() : nullptr;
    if (animator) animator->Play(kGasStationState);
  }
  co_await engine::Wait(1.0);

  manager->DisableHorn();
  co_await engine::Wait(6.0);

  manager->PlayOverlay("Overlay On");
  co_await engine::Wait(0.5);

  if (Bus* bus = cut_scene::CityBus()) {
    cut_scene::Release(*bus, orgDrag);
    bus->StartBus();
    cut_scene::SetEngine(*bus, true);
  }
  HideWhatIsDone();
  co_await engine::Wait(1.0);

  manager->PlayOverlay("Overlay Off");
  co_await engine::Wait(0.5);

  manager->ShowHud(true);
  RevealNext();
  // Hiding its own object ends this sequence: nothing may follow it.
  gameObject().SetActive(false);
}

void BoardPassengersTrigger::AtTheStop(bool gas_station) {
  GameplayManager* manager = GameplayManager::instance;
  if (!gas_station) {
    if (Bus* bus = cut_scene::CityBus()) cut_scene::OpenDoor(*bus);
  }
  manager->EnableHorn();
  if (!gas_station && BusStop::instance) BusStop::instance->BoardAtBusStop();
}

void BoardPassengersTrigger::HideWhatIsDone() {
  GameplayManager* manager = GameplayManager::instance;
  const int second_stop = prefs::Read(*services().prefs, prefs::SecondStop);
  if (second_stop == 1 && CareerOrHighway()) {
    engine::GameObject* station = Resolve(stop3);
    if (engine::GameObject* marker = station ? station->child(1) : nullptr) {
      marker->SetActive(false);
    }
    manager->Show(cutSceneCamera, false);
  } else if (second_stop == 0) {
    // Passengers still walking disappear with their group.
    if (engine::GameObject* first = Resolve(stop1)) {
      for (size_t index : {0u, 1u}) {
        if (engine::GameObject* part = first->child(index)) part->SetActive(false);
      }
    }
    manager->Show(cutSceneCamera, false);
  }
}

void BoardPassengersTrigger::RevealNext() {
  GameplayManager* manager = GameplayManager::instance;
  engine::PreferenceStore& store = *services().prefs;
  const int second_stop = prefs::Read(store, prefs::SecondStop);
  if (second_stop == 0 && CareerOrHighway()) {
    manager->Show(stop3, true);
    manager->Show(boardTrigger2, true);
    prefs::Write(store, prefs::SecondStop, 1);
  } else if (second_stop == 1) {
    manager->Show(stop2, true);
    manager->Show(finish, true);
    prefs::Write(store, prefs::SecondStop, 0);
  }
}
