#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "bots/BotHarness.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Plays the fun scene's short levels headless, as a player would: loads the scene, presses the
// start button, then for each level presses its button, and drives with the bus's own controls:
// through the run's pick-ups in order (the autopilot to each one as it appears) or straight up
// the stunt ramp at full throttle toward the target. Each pick-up, the finish and the return to
// free driving go to `out` with their game time.
class FunLevelBot {
 public:
  FunLevelBot(engine::Engine& game, std::ostream& out) : game_(game), harness_(game, out) {}

  // True for "ch1".."ch3", "g1".."g3", "st1".."st3".
  static bool IsLevel(const std::string& name);

  // Plays the levels one after another in one visit of the scene; 0 when every one finished.
  int Play(const std::vector<std::string>& levels);

 private:
  bool Press(const std::string& operation);
  bool StartVisit();
  bool PlayLevel(const std::string& name);
  bool DriveRun();
  bool Jump(const std::string& name);
  bool DriveInto(engine::GameObject& pick_up, int number);
  bool AwaitFreeDriving();
  bool HasControl() const;
  bool CompleteShown() const;
  bool BackToFreeDriving() const;
  void Frame();

  engine::Engine& game_;
  bots::BotHarness harness_;
};
