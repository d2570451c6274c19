#include "driving/Finish.h"

#include <algorithm>

#include "ads/AdsHandler.h"
#include "core/GameMode.h"
#include "core/NoInterNet.h"
#include "core/PrefKeys.h"
#include "driving/Bus.h"
#include "driving/BusStop.h"
#include "driving/CutSceneBus.h"
#include "driving/GameplayManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr const char* kOpponentTag = "Opponent";
constexpr int kRaceWinCoins = 3000;

// Where a mode records its finished levels; FreeDrive and Multiplayer record none.
struct LevelRecord {
  prefs::FinishedFamily family;
  prefs::IntKey unlock;
  const char* event;
};

const LevelRecord* RecordOf(int mode) {
  static constexpr LevelRecord kParking{prefs::FinishedFamily::Parking, prefs::UnlockLevelParking,
                                        "parking_lvlnum"};
  static constexpr LevelRecord kCareer{prefs::FinishedFamily::PickDrop, prefs::UnlockLevelPickDrop,
                                       "city_lvlnum"};
  static constexpr LevelRecord kHighway{prefs::FinishedFamily::Highway, prefs::UnlockLevelHighway,
                                        "highway_lvlnum"};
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

int Finish::LevelPrize(int level) { return 1000 * (level + 1); }

int Finish::RaisedUnlock(int unlocked, int level) {
  if (level < unlocked) return unlocked;
  return std::min(unlocked + 1, prefs::kLastUnlockableLevel);
}

void Finish::OnTriggerEnter(engine::GameObject& other) {
  GameplayManager* manager = GameplayManager::instance;
  if (!manager) return;
  if (other.CompareTag(kPlayerTag)) {
    PlayerArrived();
  } else if (other.CompareTag(kOpponentTag)) {
    manager->DisableHorn();
    manager->StopOpponents();
    StartSequence(RaceEnd("YOU LOSE!", false));
  }
}

void Finish::PlayerArrived() {
  GameplayManager* manager = GameplayManager::instance;
  if (NoInterNet::Instances) NoInterNet::Instances->checkForInterNet();
  const int mode = cut_scene::SelectedMode(*this);
  RecordLevel(mode);
  manager->DisableHorn();
  if (mode == static_cast<int>(GameMode::Multiplayer)) {
    manager->StopOpponents();
    StartSequence(RaceEnd("YOU Win!", true));
  } else {
    StartSequence(LaunchCinematic());
  }
}

void Finish::RecordLevel(int mode) {
  const LevelRecord* record = RecordOf(mode);
  if (!record) return;
  engine::PreferenceStore& store = *services().prefs;
  const int level = GameplayManager::instance->currentLevel;
  store.SetInt(prefs::LevelFinishedKey(level, record->family), 1);
  prefs::Write(store, record->unlock, RaisedUnlock(prefs::Read(store, record->unlock), level));
  if (AdsHandler::Instance) {
    AdsHandler::Instance->LogEvent(record->event +
                                   std::to_string(prefs::Read(store, prefs::SelectedLevel)));
  }
}

// Behind the fade: the maps and the HUD go, the bus stops and is held (at `park_point` when
// there is one).
engine::Sequence Finish::FadeOutAndHold(engine::GameObject* park_point) {
  GameplayManager* manager = GameplayManager::instance;
  const engine::ObjectRef park = park_point ? park_point->ref() : engine::ObjectRef{};
  manager->Show(manager->cityMap, false);
  manager->Show(manager->offroadMap, false);
  manager->PlayOverlay("Overlay On");
  if (Bus* bus = cut_scene::CityBus()) bus->StopBus();
  co_await engine::Wait(0.5);

  manager->Show(manager->topUI, false);
  manager->Show(manager->controllerButtons, false);
  if (Bus* bus = cut_scene::CityBus()) {
    cut_scene::Freeze(*bus);
    if (engine::GameObject* marker = Resolve(park)) cut_scene::ParkAt(*bus, *marker);
  }
  co_await engine::Wait(1.0);
}

// Fade out, park the bus at the marker, show the finish from the cut-scene camera, open the door
// and let two passengers off, then the win menu. Parking has no door to open.
engine::Sequence Finish::LaunchCinematic() {
  GameplayManager* manager = GameplayManager::instance;
  const bool parking = cut_scene::SelectedMode(*this) == static_cast<int>(GameMode::Parking);
  co_await FadeOutAndHold(gameObject().child(0));

  if (Bus* bus = cut_scene::CityBus()) cut_scene::SetEngine(*bus, false);
  manager->Show(cutSceneCamera, true);
  if (!parking) {
    if (engine::Canvas* canvas = manager->Resolve(manager->mainCanvas)) {
      canvas->renderMode = engine::Canvas::kScreenSpaceCamera;
      canvas->worldCamera = cutSceneCamera;
    }
  }
  manager->PlayOverlay("Overlay Off");
  co_await engine::Wait(0.5);

  if (!parking) {
    if (Bus* bus = cut_scene::CityBus()) cut_scene::OpenDoor(*bus);
    co_await engine::Wait(1.0);
    StartSequence(BusStop::DropPassengers(world()));
    co_await engine::Wait(2.0);
  }

  const int level = manager->currentLevel;
  const int half = LevelPrize(level) / 2;
  manager->OpenWinMenu(LevelPrize(level), std::to_string(half), std::to_string(half),
                       std::to_string(LevelPrize(level)));
}

// The race's end: freeze the bus behind the fade, show the verdict, then the result menu.
engine::Sequence Finish::RaceEnd(std::string line, bool won) {
  GameplayManager* manager = GameplayManager::instance;
  co_await FadeOutAndHold(nullptr);

  if (Bus* bus = cut_scene::CityBus()) cut_scene::SetEngine(*bus, false);
  manager->ShowStoryPanel(line);
  manager->PlayOverlay("Overlay Off");
  co_await engine::Wait(2.5);

  if (won) {
    manager->OpenWinMenu(kRaceWinCoins, "1500", "1500", "3000");
  } else {
    manager->OpenFailMenu();
  }
}
