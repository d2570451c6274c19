#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/console/Console.h"
#include "platform/scene/ObjectRef.h"

namespace engine {
class Engine;
class World;
}  // namespace engine

namespace bots {

// Whether the object `ref` names is there and shown.
bool Shown(const engine::World& world, const engine::ObjectRef& ref);

// What each bot does the same way: it writes its steps with the game time they happened at
// ("[14.0 s] engine started"), ends on the first that failed ("error: why"), and waits for what
// the game is to show frame by frame, as a player, who watches a full-screen ad to its end.
class BotHarness {
 public:
  BotHarness(engine::Engine& game, std::ostream& out) : game_(game), out_(out) {}

  void Note(const std::string& line);
  // Notes "error: `why`" and answers false, for `return Fail(...)`.
  bool Fail(const std::string& why);
  // Plays frames until `done` holds (checked before each), `seconds` of game time at most;
  // fails saying `what` did not come, or that the game quit.
  bool WaitFor(const std::string& what, double seconds, const std::function<bool()>& done);
  // Runs a console line; a failed or missing reply fails, saying `line` and the reply.
  bool Console(const std::string& line);

  // Called at each step noted, with its text, while the game stands at it.
  std::function<void(const std::string& step)> onStep;

 private:
  engine::Engine& game_;
  std::ostream& out_;
};

}  // namespace bots
