/*
 * Plans a whole lot up front and then plays it through console commands. Play stores the level,
 * loads the board, checks that it was laid out, and grades the level file for the shortest list of
 * swipes; each move then goes through Swipe and WaitUntilStill before the next, and WaitForWin
 * ends the run. The waits look up the bus and the manager again every frame, and a bus that is
 * gone counts as done. The first failing step prints its error and stops the play.
 */
#include "bots/JamBot.h"

#include <fmt/format.h>

#include <ostream>
#include <variant>

#include "core/PrefKeys.h"
#include "minigames/parkingjam/JamSolver.h"
#include "minigames/parkingjam/LotPieces.h"
#include "minigames/parkingjam/PlayerControl.h"
#include "minigames/parkingjam/ScreenRay.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace {

GameManagerParking* Manager(engine::World& world) {
  const auto found = world.ComponentsOfType<GameManagerParking>();
  return found.empty() ? nullptr : found.front();
}

PlayerControl* BusOnLot(engine::World& world, int bus) {
  const GameManagerParking* manager = Manager(world);
  if (!manager) return nullptr;
  // CurrentLevel and bus count from 0, object names from 1: level 0, bus 2 is "Level 1/Bus 3".
  engine::GameObject* object =
      world.FindByPath(fmt::format("Level {}/Bus {}", manager->CurrentLevel + 1, bus + 1));
  return object ? object->GetComponent<PlayerControl>() : nullptr;
}

}  // namespace

void JamBot::Step(const std::string& what) {
  steps_ << fmt::format("[{:.2f} s] {}", game_.clock().time(), what) << std::endl;
}

int JamBot::Play(int lot) {
  if (lot < 1 || lot > kLotCount) {
    steps_ << fmt::format("error: --play ParkingJam expects a lot 1..{}, got {}", kLotCount, lot)
           << std::endl;
    return 2;
  }
  // The stored level counts from 0, so lot 3 writes 2; it is written before the load so that the
  // board opens on that lot.
  for (const std::string& line : {fmt::format("pref-set {} int {}", prefs::Level.name, lot - 1),
                                  std::string("load GameParking"), std::string("frames 2")}) {
    const auto reply = game_.console().Execute(line);
    if (!reply || !reply->ok) {
      steps_ << "error: " << line << ": " << (reply ? reply->value : "") << std::endl;
      return 1;
    }
  }
  GameManagerParking* manager = Manager(game_.world());
  if (!manager || !manager->lotReady) {
    steps_ << fmt::format("error: lot {} was not laid out", lot) << std::endl;
    return 1;
  }
  const auto file =
      game_.scenes().content_dir() / manager->Levels[static_cast<size_t>(manager->CurrentLevel)];
  const auto level = jam::LoadJamLevel(file.string());
  const jam::JamGrade grade = std::holds_alternative<jam::JamLevel>(level)
                                  ? jam::GradeJamLevel(std::get<jam::JamLevel>(level))
                                  : jam::JamGrade{};
  if (!grade.solvable) {
    steps_ << fmt::format("error: lot {} cannot be played out: {}", lot,
                          jam::JamVerdictName(grade.verdict))
           << std::endl;
    return 1;
  }
  Step(fmt::format("lot {}: {} buses, {} swipes", lot, manager->TotalCars, grade.shortest.size()));
  for (const jam::JamMove& move : grade.shortest) {
    // The moves form one sequence, so a swipe sent while the last bus still drives could meet a
    // board the plan did not expect.
    if (!Swipe(move.bus, move.dir) || !WaitUntilStill(move.bus)) return 1;
  }
  if (!WaitForWin()) return 1;
  Step("lot cleared");
  return 0;
}

// A swipe starting on the bus, along its length, toward its forward end for dir +1.
bool JamBot::Swipe(int bus, int dir) {
  engine::World& world = game_.world();
  const PlayerControl* control = BusOnLot(world, bus);
  const auto pixel =
      control ? MainCameraScreenPoint(world, control->transform().position()) : std::nullopt;
  if (!pixel) {
    steps_ << fmt::format("error: bus {} is not on the screen", bus + 1) << std::endl;
    return false;
  }
  // The swipe command is given fractions of the screen: x 540 on a screen 1080 wide becomes 0.5.
  const glm::vec2 at = *pixel / game_.input().screenSize();
  const bool forward_positive = control->Horizontal ? control->right : control->up;
  // True when the bus must move right or up. Reversing (dir -1) a bus that faces left gives false
  // == false, so it goes right.
  const bool positive = (dir > 0) == forward_positive;
  const char* way =
      control->Horizontal ? (positive ? "right" : "left") : (positive ? "up" : "down");
  const auto reply =
      game_.console().Execute(fmt::format("swipe {:.4f} {:.4f} {}", at.x, at.y, way));
  if (!reply || !reply->ok) {
    steps_ << "error: swipe: " << (reply ? reply->value : "") << std::endl;
    return false;
  }
  Step(fmt::format("swipe bus {} {}", bus + 1, way));
  return true;
}

bool JamBot::WaitUntilStill(int bus) {
  // A frame runs before the first look, so the state read is not the one from before the swipe.
  for (int frame = 0; frame < kSwipeFrameLimit; ++frame) {
    game_.RunFrames(1);
    const PlayerControl* control = BusOnLot(game_.world(), bus);
    // No control means the bus is no longer found; enabled with Swipe off means it has stopped on
    // the lot.
    if (!control || (control->enabled() && !control->Swipe)) return true;
    // A leaving bus still blocks its lane until it is out on the ring road.
    const auto* follower = control->gameObject().GetComponent<PathFollower>();
    if (!control->enabled() && follower && follower->next >= 1) return true;
  }
  steps_ << fmt::format("error: bus {} still driving after {} s", bus + 1,
                        kSwipeFrameLimit / kFramesPerSecond)
         << std::endl;
  return false;
}

bool JamBot::WaitForWin() {
  for (int frame = 0; frame < kWinFrameLimit; ++frame) {
    game_.RunFrames(1);
    const GameManagerParking* manager = Manager(game_.world());
    if (manager && manager->isActive) return true;
  }
  const GameManagerParking* manager = Manager(game_.world());
  // A count of -1 means there was no manager left to ask.
  steps_ << fmt::format("error: {} buses still on the lot after {} s",
                        manager ? manager->TotalCars : -1, kWinFrameLimit / kFramesPerSecond)
         << std::endl;
  return false;
}
