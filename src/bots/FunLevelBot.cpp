#include "bots/FunLevelBot.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <ostream>

#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "funmode/FunGoals.h"
#include "funmode/FunSceneManager.h"
#include "funmode/SequentialCoinManager.h"
#include "funmode/ShortLevels.h"
#include "platform/app/Engine.h"
#include "platform/console/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

namespace {

// Game seconds each step may take before the run counts as failed.
constexpr double kControl = 10.0;      // the start delay, or a level's start sequence
constexpr double kPickUp = 60.0;       // driving to the next pick-up
constexpr double kJump = 40.0;         // from a stunt level's start to the target
constexpr double kFinish = 12.0;       // the finish sequence, up to the complete panel
constexpr double kFreeDriving = 12.0;  // the complete panel, then free driving again

// The bot keeps its speed through the pick-ups: it need not stop in them.
engine::AutopilotSettings RunSettings() {
  engine::AutopilotSettings settings;
  settings.cruiseSpeed = 40.0f;
  settings.cornerSpeed = 22.0f;
  settings.approachSpeed = 30.0f;
  settings.arrivalDistance = 1.0f;
  return settings;
}

}  // namespace

bool FunLevelBot::IsLevel(const std::string& name) { return fun::FindLevel(name).has_value(); }

int FunLevelBot::Play(const std::vector<std::string>& levels) {
  if (!StartVisit()) return 1;
  for (const std::string& level : levels) {
    if (!PlayLevel(level)) return 1;
  }
  return 0;
}

// As a player: a full-screen ad on screen is watched to its end before the button is tapped.
bool FunLevelBot::Press(const std::string& operation) {
  game_.console().Execute("ads finish");  // answers an error when no ad is on screen
  const auto pressed = game_.console().Execute("press " + operation);
  if (!pressed || !pressed->ok) return harness_.Fail(pressed ? pressed->value : "press: no reply");
  return true;
}

bool FunLevelBot::StartVisit() {
  prefs::Write(game_.prefs(), prefs::SelectedMode, static_cast<int>(GameMode::FunMode));
  const auto loaded = game_.console().Execute(fmt::format("load {}", scenes::kFun));
  if (!loaded || !loaded->ok) return harness_.Fail("load: " + (loaded ? loaded->value : ""));
  game_.RunFrames(2);
  if (!Press("FunSceneManager.StartBtn")) return false;
  if (!harness_.WaitFor("control of the bus", kControl, [this] { return HasControl(); }))
    return false;
  harness_.Note("free driving");
  return true;
}

bool FunLevelBot::PlayLevel(const std::string& name) {
  const std::optional<fun::LevelName> level = fun::FindLevel(name);
  if (!level) return harness_.Fail(fmt::format("no level is named \"{}\"", name));
  const int coins_before = prefs::Read(game_.prefs(), prefs::Coin);
  if (!Press("ShortLevels.LvlStart " + name)) return false;
  harness_.Note("level " + name);
  game_.RunFrames(2);  // the fade is up and the bus frozen
  if (!harness_.WaitFor("the level's start", kControl, [this] { return HasControl(); }))
    return false;
  const bool driven = level->kind == fun::LevelKind::Stunt ? Jump(name) : DriveRun();
  if (!driven) return false;
  if (!harness_.WaitFor("the complete panel", kFinish, [this] { return CompleteShown(); }))
    return false;
  harness_.Note(fmt::format("complete panel, coins won: {}",
                            prefs::Read(game_.prefs(), prefs::Coin) - coins_before));
  return AwaitFreeDriving();
}

// Each pick-up appears as the one before it is touched; the run ends when the goal is reached.
bool FunLevelBot::DriveRun() {
  SequentialCoinManager* group = SequentialCoinManager::instance;
  if (!group) return harness_.Fail("no pick-up group is shown");
  const std::vector<engine::ObjectRef> coins = group->coins;
  for (size_t i = 0; i < coins.size(); ++i) {
    if (CompleteShown() || (ShortLevels::instance && !HasControl())) break;
    engine::GameObject* pick_up = game_.world().Resolve(coins[i]);
    if (!pick_up || !pick_up->activeInHierarchy()) {
      return harness_.Fail(fmt::format("pick-up {} is not shown", i + 1));
    }
    if (!DriveInto(*pick_up, static_cast<int>(i) + 1)) return false;
  }
  return true;
}

bool FunLevelBot::DriveInto(engine::GameObject& pick_up, int number) {
  FunSceneManager* manager = FunSceneManager::instance;
  engine::GameObject* bus = manager ? manager->ChosenBus() : nullptr;
  if (!bus) return harness_.Fail("no bus");
  const engine::ObjectRef target = pick_up.ref();
  engine::Autopilot pilot(game_.world(), bus->ref(), RunSettings());
  if (pilot.Start(pick_up.transform().position()) == engine::Autopilot::Status::NoRoute) {
    return harness_.Fail(fmt::format("no route to pick-up {}", number));
  }
  for (double t = 0; t < kPickUp; t += game_.config().headless_frame) {
    const engine::GameObject* still = game_.world().Resolve(target);
    if (!still || !still->activeInHierarchy()) {
      pilot.Release();
      harness_.Note(fmt::format("pick-up {}", number));
      return true;
    }
    pilot.Tick(static_cast<float>(game_.config().headless_frame));
    Frame();
  }
  pilot.Release();
  return harness_.Fail(fmt::format("pick-up {} not reached within {} s", number, kPickUp));
}

// Full throttle at the stunt's top speed, steering at the target: up the ramp, over the gap.
bool FunLevelBot::Jump(const std::string& name) {
  const std::optional<fun::LevelName> level = fun::FindLevel(name);
  const engine::GameObject* target =
      game_.world().FindByPath(fmt::format("Levels/Stunt {}/Target", level->number));
  FunSceneManager* manager = FunSceneManager::instance;
  engine::VehicleKit* kit = game_.world().mutable_services().vehicles;
  if (!target || !manager || !kit) return harness_.Fail("no stunt target");
  const glm::vec3 aim = target->transform().position();
  kit->input.SetKey(engine::DrivingSource::Console, engine::DrivingKey::Accelerate, true);
  bool done = false;
  for (double t = 0; t < kJump && !done; t += game_.config().headless_frame) {
    engine::GameObject* bus = manager->ChosenBus();
    if (!bus) break;
    const glm::vec3 at = bus->transform().position();
    const glm::vec3 ahead = bus->transform().rotation() * glm::vec3(0, 0, 1);
    const float want = std::atan2(aim.x - at.x, aim.z - at.z);
    const float have = std::atan2(ahead.x, ahead.z);
    float error = want - have;
    while (error > glm::pi<float>()) error -= glm::two_pi<float>();
    while (error < -glm::pi<float>()) error += glm::two_pi<float>();
    kit->input.SetSteer(engine::DrivingSource::Console, glm::clamp(error * 3.0f, -1.0f, 1.0f));
    Frame();
    done = !HasControl();  // the target touched: the bus is held for the finish
  }
  kit->input.Release(engine::DrivingSource::Console);
  if (!done) return harness_.Fail(fmt::format("the stunt target of {} was not touched", name));
  harness_.Note("stunt target");
  return true;
}

bool FunLevelBot::AwaitFreeDriving() {
  if (!harness_.WaitFor("free driving", kFreeDriving, [this] { return BackToFreeDriving(); }))
    return false;
  harness_.Note("free driving");
  return true;
}

bool FunLevelBot::HasControl() const {
  FunSceneManager* manager = FunSceneManager::instance;
  const engine::VehicleController* bus = manager ? manager->BusController() : nullptr;
  return bus && bus->canControl;
}

bool FunLevelBot::CompleteShown() const {
  const ShortLevels* levels = ShortLevels::instance;
  return levels && bots::Shown(game_.world(), levels->Completepanel);
}

bool FunLevelBot::BackToFreeDriving() const {
  const ShortLevels* levels = ShortLevels::instance;
  return levels && !bots::Shown(game_.world(), levels->Completepanel) && HasControl();
}

void FunLevelBot::Frame() { game_.RunFrames(1); }
