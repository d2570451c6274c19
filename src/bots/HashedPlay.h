#pragma once

#include <iosfwd>
#include <string>

#include "core/GameMode.h"

namespace engine {
class Engine;
}  // namespace engine

// A level played by the level bot, with a fingerprint of the game at each of its steps: the
// step, the game time and every rigid body, rounded (engine::StateHash). The same build plays
// the same level to the same hash, in one process or two; a change to the physics or to the
// bot's route moves it.
struct HashedPlay {
  int result = 1;    // as LevelBot::Play: 0 when the level was won
  std::string hash;  // sixteen hex digits
  int steps = 0;     // how many steps went into it
};

HashedPlay PlayHashed(engine::Engine& game, GameMode mode, int level, std::ostream& out);
