/*
 * Runs a headless game for the bots and reports their steps. Note is the single output path: Fail
 * goes through it, and WaitFor and Console fail through Fail, so onStep hears errors as well as
 * progress.
 */
#include "bots/BotHarness.h"

#include <fmt/format.h>

#include <ostream>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace bots {

bool Shown(const engine::World& world, const engine::ObjectRef& ref) {
  const engine::GameObject* object = world.Resolve(ref);
  return object && object->activeInHierarchy();
}

void BotHarness::Note(const std::string& line) {
  // Flushed before onStep runs, so the line is out even if the callback ends the run.
  out_ << fmt::format("[{:.1f} s] {}", game_.clock().time(), line) << std::endl;
  if (onStep) onStep(line);
}

bool BotHarness::Fail(const std::string& why) {
  Note("error: " + why);
  return false;
}

bool BotHarness::WaitFor(const std::string& what, double seconds,
                         const std::function<bool()>& done) {
  const double frame = game_.config().headless_frame;
  for (double waited = 0.0; waited < seconds; waited += frame) {
    if (done()) return true;
    // As a player: a full-screen ad holds the game until it is watched or closed.
    game_.console().Execute("ads finish");  // answers an error when no ad is on screen
    // Checked after done, so a condition met in the same frame as the quit still counts as
    // success.
    if (game_.QuitRequested()) return Fail("the game quit waiting for " + what);
    game_.RunFrames(1);
  }
  return Fail(fmt::format("{} did not come within {} s", what, seconds));
}

bool BotHarness::Console(const std::string& line) {
  const auto reply = game_.console().Execute(line);
  if (!reply || !reply->ok) return Fail(line + ": " + (reply ? reply->value : ""));
  return true;
}

}  // namespace bots
