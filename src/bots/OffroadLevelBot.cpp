/*
 * Takes a bus through one offroad level in stages that Play runs in order: Open stores the
 * selection and starts the engine, Drive steers to the goal, AwaitWin sees the level end. Each
 * stage returns false at its first failed step, and Play then gives 1 without trying the rest. The
 * stages work on the live OffRoadManager::instance and the preference store. Their time limits
 * count game seconds, adding one headless_frame per turn of the loop, so the speed of the host
 * does not matter.
 */
#include "bots/OffroadLevelBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <ostream>

#include "core/CoinAmounts.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "offroad/OffRoadManager.h"
#include "platform/app/Engine.h"
#include "platform/console/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleController.h"

namespace {

// Game seconds each step may take before the run counts as failed.
constexpr double kOpening = 12.0;       // cut-scene and story line, up to the start button
constexpr double kMetresPerSecond = 4;  // the slowest fair pace along the trail, climbs included
constexpr double kDriveSlack = 30.0;
constexpr double kLongestDrive = 600.0;
constexpr double kWin = 15.0;  // the longest ending (a pick-up's 9 s), up to the win panel

engine::AutopilotSettings TrailSettings() {
  engine::AutopilotSettings settings;
  settings.cruiseSpeed = 40.0f;
  settings.cornerSpeed = 18.0f;
  settings.approachSpeed = 25.0f;  // the goal is a trigger: no need to stop short of it
  settings.arrivalDistance = 1.0f;
  return settings;
}

}  // namespace

int OffroadLevelBot::Play(int level) {
  if (!Open(level) || !Drive(level)) return 1;
  // Free mode is over when the drive is; no win panel is awaited.
  if (level == kFreeMode) return 0;
  return AwaitWin() ? 0 : 1;
}

bool OffroadLevelBot::Open(int level) {
  engine::PreferenceStore& store = game_.prefs();
  const bool free = level == kFreeMode;
  // The selection must be in the store before the load, since the scene reads it from there. Free
  // mode stores level 0, because kFreeMode is -1 and no level index.
  prefs::Write(store, prefs::SelectedMode,
               static_cast<int>(free ? GameMode::OffroadFree : GameMode::Offroad));
  prefs::Write(store, prefs::SelectedLevel, free ? 0 : level);
  if (!harness_.Console(fmt::format("load {}", scenes::kOffroad))) return false;
  harness_.Note(free ? "offroad free mode" : fmt::format("offroad level {}", level));
  // The manager is looked up anew each frame, as it may not exist yet just after the load.
  for (double t = 0; t < kOpening; t += game_.config().headless_frame) {
    OffRoadManager* manager = OffRoadManager::instance;
    if (manager && bots::Shown(game_.world(), manager->startEngineButton)) {
      if (!harness_.Console("press OffRoadManager.StartEngine")) return false;
      harness_.Note("engine started");
      return true;
    }
    Frame();
  }
  return harness_.Fail("the start-engine button did not come");
}

// Finds the object to drive to. A level without a Goal object is driven to its Pickup Zone; when
// neither exists `goal` is left null and the run fails.
bool OffroadLevelBot::Goal(int level, engine::GameObject*& goal) {
  engine::World& world = game_.world();
  if (level == kFreeMode) {
    goal = world.FindByPath("Starts/Park 0");  // the free drive runs the first level's stretch
  } else {
    goal = world.FindByPath(fmt::format("Levels/Level {}/Play/Goal", level));
    if (!goal) goal = world.FindByPath(fmt::format("Levels/Level {}/Play/Pickup Zone", level));
  }
  return goal ? true : harness_.Fail("the level has no goal");
}

// The autopilot drives to the goal; a toll, an empty tank or the door button takes the wheel
// back, and once they are dealt with the drive plans again from where the bus stands.
bool OffroadLevelBot::Drive(int level) {
  engine::GameObject* goal = nullptr;
  if (!Goal(level, goal)) return false;
  const glm::vec3 target = goal->transform().position();
  OffRoadManager* manager = OffRoadManager::instance;
  engine::GameObject* bus = manager ? manager->SpawnedBus() : nullptr;
  if (!bus) return harness_.Fail("no bus");
  // The time allowed grows with the route still ahead (a long trail is planned in parts).
  double limit = kDriveSlack;
  const double frame = game_.config().headless_frame;
  // `t` runs on from one plan to the next, so a replan after a stop or a finished part does not
  // get a fresh allowance.
  for (double t = 0; t < limit;) {
    engine::Autopilot pilot(game_.world(), bus->ref(), TrailSettings());
    if (pilot.Start(target) == engine::Autopilot::Status::NoRoute) return harness_.Fail("no route");
    for (; t < limit; t += frame) {
      // The limit can rise but never fall. With 400 m ahead at t = 0 it is 400 / 4 + 30 = 130 s;
      // with 300 m still ahead at t = 80 it becomes 80 + 75 + 30 = 185 s. kLongestDrive caps it at
      // 600 s.
      limit =
          std::min(kLongestDrive,
                   std::max(limit, t + pilot.RemainingDistance() / kMetresPerSecond + kDriveSlack));
      // Tested before the autopilot ticks: at the goal the trigger takes the wheel away, and that
      // has to count as arrival, not as a drive that failed.
      if (Done(level)) {
        pilot.Release();
        const engine::VehicleController* controller = manager->BusController();
        harness_.Note(fmt::format("{}, fuel left {:.1f}",
                                  level == kFreeMode ? "the free drive's end" : "the level's goal",
                                  controller ? controller->fuelTank : 0.0f));
        return true;
      }
      manager = OffRoadManager::instance;
      if (!manager) return harness_.Fail("the offroad scene went away");
      if (bots::Shown(game_.world(), manager->TollPanel) ||
          bots::Shown(game_.world(), manager->FuelFillUpPanel)) {
        break;
      }
      const engine::Autopilot::Status status = pilot.Tick(static_cast<float>(frame));
      if (status == engine::Autopilot::Status::GaveUp)
        return harness_.Fail("the autopilot gave up");
      if (status == engine::Autopilot::Status::VehicleGone) return harness_.Fail("the bus is gone");
      if (status == engine::Autopilot::Status::Arrived) break;  // a long route comes in parts
      Frame();
    }
    // Reached when a panel shows, a part of the route ends or time runs out. The pilot lets go of
    // the bus before anything is paid, and the next turn plans with a new one. The frames run here
    // and in Pay are not added to `t`.
    pilot.Release();
    Frame();
    if (!PayStops()) return false;
  }
  return harness_.Fail(fmt::format("the goal was not reached within {:.0f} s", limit));
}

// Settles whichever panel is up, the toll first. With neither showing, as after a finished part of
// the route, it changes nothing and returns true so that the drive goes on.
bool OffroadLevelBot::PayStops() {
  OffRoadManager* manager = OffRoadManager::instance;
  if (bots::Shown(game_.world(), manager->TollPanel)) {
    if (!Pay("toll plaza", "TollPlazaPay", "WatchToTollPlaza")) return false;
  }
  manager = OffRoadManager::instance;
  if (manager && bots::Shown(game_.world(), manager->FuelFillUpPanel)) {
    if (!Pay("refill", "refill", "WatchToRefill")) return false;
  }
  return true;
}

bool OffroadLevelBot::Pay(const char* what, const char* coins_op, const char* video_op) {
  const int coins = prefs::Read(game_.prefs(), prefs::Coins);
  // A balance of exactly 1000 still pays in coins; 999 takes the video.
  if (coins >= coin_amounts::kStopPrice) {
    if (!harness_.Console(fmt::format("press OffRoadManager.{}", coins_op))) return false;
    harness_.Note(fmt::format("{} paid with {} coins", what, coin_amounts::kStopPrice));
  } else {
    if (!harness_.Console(fmt::format("press OffRoadManager.{}", video_op))) return false;
    game_.RunFrames(2);
    if (!harness_.Console("ads finish")) return false;
    harness_.Note(fmt::format("{} paid by a video", what));
  }
  game_.RunFrames(2);
  return true;
}

// The pick-up and drop-off triggers take the wheel away; a pick-up zone offers the door.
bool OffroadLevelBot::Done(int level) const {
  OffRoadManager* manager = OffRoadManager::instance;
  if (!manager) return false;
  // Free mode goes by distance alone: the end is reached within 8 units of the same object that
  // Goal chose.
  if (level == kFreeMode) {
    const engine::GameObject* bus = manager->SpawnedBus();
    const engine::GameObject* end = game_.world().FindByPath("Starts/Park 0");
    return bus && end &&
           glm::distance(bus->transform().position(), end->transform().position()) < 8;
  }
  if (bots::Shown(game_.world(), manager->DoorOpenBtn)) return true;
  const engine::VehicleController* bus = manager->BusController();
  // A missing controller means not done, so only a bus that exists and has lost control counts as
  // arrived.
  return bus && !bus->canControl;
}

bool OffroadLevelBot::AwaitWin() {
  OffRoadManager* manager = OffRoadManager::instance;
  if (manager && bots::Shown(game_.world(), manager->DoorOpenBtn)) {
    if (!harness_.Console("press OffRoadManager.DoorOpen")) return false;
    harness_.Note("door opened");
  }
  // Read after the stops on the way are paid, so their price does not lower the winnings: 5000
  // here and 8000 at the panel is noted as 3000.
  const int before = prefs::Read(game_.prefs(), prefs::Coins);
  for (double t = 0; t < kWin; t += game_.config().headless_frame) {
    manager = OffRoadManager::instance;
    if (manager && bots::Shown(game_.world(), manager->completePanel)) {
      harness_.Note(fmt::format("win panel, coins won: {}",
                                prefs::Read(game_.prefs(), prefs::Coins) - before));
      return true;
    }
    Frame();
  }
  return harness_.Fail("the win panel did not come");
}

void OffroadLevelBot::Frame() { game_.RunFrames(1); }
