#include "bots/LevelBot.h"

#include <fmt/format.h>

#include <ostream>

#include "core/PrefKeys.h"
#include "driving/GameplayManager.h"
#include "driving/guide/LevelRoots.h"
#include "platform/app/Engine.h"
#include "platform/console/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace {

// Game seconds each wait may take before the run counts as failed.
constexpr double kSceneStart = 30.0;   // the opening line, up to the start-engine button
constexpr double kEngineStart = 15.0;  // the engine sequence, up to the HUD
constexpr double kCutScene = 60.0;     // boarding or the gas station, until the wheel is back
constexpr double kTargetShown = 30.0;  // the next stop or the finish appears
constexpr double kWinMenu = 30.0;      // the finish's cut scene, up to the win menu
constexpr double kDriveTimeout = 240.0;

}  // namespace

std::optional<GameMode> LevelBot::ModeNamed(const std::string& name) {
  for (auto [label, mode] : {std::pair{"Career", GameMode::Career},
                             {"Parking", GameMode::Parking},
                             {"Highway", GameMode::Highway},
                             {"Multiplayer", GameMode::Multiplayer},
                             {"FreeDrive", GameMode::FreeDrive}}) {
    if (name == label) return mode;
  }
  return std::nullopt;
}

int LevelBot::Play(GameMode mode, int level) { return Run(mode, level) ? 0 : 1; }

bool LevelBot::Run(GameMode mode, int level) {
  engine::PreferenceStore& prefs = game_.prefs();
  prefs::Write(prefs, prefs::SelectedMode, static_cast<int>(mode));
  prefs::Write(prefs, prefs::SelectedLevel, level);
  const int coins_before = prefs::Read(prefs, prefs::Coins);
  const auto loaded = game_.console().Execute(fmt::format("load {}", scenes::kCity));
  if (!loaded || !loaded->ok) return harness_.Fail("load: " + (loaded ? loaded->value : ""));
  if (!WaitFor("the start-engine button", kSceneStart, &LevelBot::StartEngineShown)) return false;
  const auto pressed = game_.console().Execute("press GameplayManager.StartEngine");
  if (!pressed || !pressed->ok) return harness_.Fail("press: " + (pressed ? pressed->value : ""));
  harness_.Note("engine started");
  if (!WaitFor("the HUD", kEngineStart, &LevelBot::HudShown)) return false;
  harness_.Note("HUD shown");
  const std::string root = CityLevelRoot(mode, level);
  const bool with_stops = mode == GameMode::Career || mode == GameMode::Highway;
  if (with_stops) {
    if (!Drive(root + "/Board Passengers Trigger", "first stop")) return false;
    if (!Drive(root + "/Board Passengers Trigger 2", "second stop")) return false;
  }
  if (!Drive(root + "/Finish", "finish")) return false;
  if (!WaitFor("the win menu", kWinMenu, &LevelBot::WinMenuShown)) return false;
  harness_.Note("win menu");
  out_ << "coins won: " << prefs::Read(prefs, prefs::Coins) - coins_before << std::endl;
  return true;
}

// Waits for the target to show and the wheel to be ours, drives into it, then waits out the cut
// scene its trigger starts.
bool LevelBot::Drive(const std::string& target, const std::string& step) {
  target_ = target;
  if (!WaitFor(target, kTargetShown, &LevelBot::TargetShown)) return false;
  if (!WaitFor("control of the bus", kCutScene, &LevelBot::HasControl)) return false;
  const auto reply = game_.console().Execute(fmt::format("drive-to {} {}", target, kDriveTimeout));
  if (!reply || !reply->ok) return harness_.Fail(reply ? reply->value : "drive-to gave no answer");
  harness_.Note(step);
  return true;
}

// The opening story line is noted as soon as it shows, whatever the bot waits for.
bool LevelBot::WaitFor(const std::string& what, double seconds, bool (LevelBot::*done)() const) {
  return harness_.WaitFor(what, seconds, [this, done] {
    NoteStoryLine();
    return (this->*done)();
  });
}

bool LevelBot::StartEngineShown() const {
  const GameplayManager* manager = GameplayManager::instance;
  return manager && bots::Shown(game_.world(), manager->startEngineButton);
}

bool LevelBot::HudShown() const {
  const GameplayManager* manager = GameplayManager::instance;
  return manager && bots::Shown(game_.world(), manager->topUI);
}

bool LevelBot::HasControl() const {
  const GameplayManager* manager = GameplayManager::instance;
  const engine::VehicleController* bus = manager ? manager->BusController() : nullptr;
  return bus && bus->canControl && bus->engineRunning;
}

bool LevelBot::WinMenuShown() const {
  const GameplayManager* manager = GameplayManager::instance;
  return manager && bots::Shown(game_.world(), manager->winMenu);
}

bool LevelBot::TargetShown() const {
  const engine::GameObject* object = game_.world().FindByPath(target_);
  return object && object->activeInHierarchy();
}

void LevelBot::NoteStoryLine() {
  const GameplayManager* manager = GameplayManager::instance;
  if (story_noted_ || !manager) return;
  const engine::Text* text = manager->Resolve(manager->storyText);
  if (!text || !text->gameObject().activeInHierarchy() || text->text.empty()) return;
  story_noted_ = true;
  harness_.Note("story line: " + text->text);
}
