#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "bots/BotHarness.h"
#include "core/GameMode.h"

namespace engine {
class Engine;
}  // namespace engine

// Plays one level of the city scene headless, as a player would: picks the mode and level, loads
// the city, starts the engine when its button shows, then lets the autopilot (`drive-to`) drive
// to each stop and the finish, waiting while the cut scenes have the wheel. Every step goes to
// `out` with the game time it happened at ("[14.0 s] engine started"); the run ends at the win
// menu with the coins it brought, or at the first step that failed.
class LevelBot {
 public:
  LevelBot(engine::Engine& game, std::ostream& out) : game_(game), out_(out), harness_(game, out) {
    harness_.onStep = [this](const std::string& step) {
      if (onStep) onStep(step);
    };
  }

  // Career, Parking, Highway, Multiplayer or FreeDrive.
  static std::optional<GameMode> ModeNamed(const std::string& name);

  // 0 when the level was won, 1 otherwise.
  int Play(GameMode mode, int level);

  // Called at each step the bot writes, with the step's text, while the game stands at it.
  std::function<void(const std::string& step)> onStep;

 private:
  bool Run(GameMode mode, int level);
  bool Drive(const std::string& target, const std::string& step);
  bool WaitFor(const std::string& what, double seconds, bool (LevelBot::*done)() const);
  bool StartEngineShown() const;
  bool HudShown() const;
  bool HasControl() const;
  bool WinMenuShown() const;
  bool TargetShown() const;
  void NoteStoryLine();

  engine::Engine& game_;
  std::ostream& out_;
  bots::BotHarness harness_;
  std::string target_;  // the object TargetShown waits for
  bool story_noted_ = false;
};
