#pragma once

#include <iosfwd>
#include <string>

#include "minigames/parkingjam/GameManagerParking.h"

namespace engine {
class Engine;
}

// Plays a parking-jam lot through the real board on a headless engine, as a player's finger
// would: the grader's fewest swipes, one at a time, each on the bus it moves, waiting until that
// bus has stopped or driven out onto the ring road, then until the lot is cleared. For the
// command line and the benchmarks.
class JamBot {
 public:
  static constexpr int kLotCount = GameManagerParking::kLevelCount;
  static constexpr int kFramesPerSecond = 60;
  static constexpr int kSwipeFrameLimit = 10 * kFramesPerSecond;  // one bus's drive
  static constexpr int kWinFrameLimit = 30 * kFramesPerSecond;    // the last buses' way out

  JamBot(engine::Engine& game, std::ostream& steps) : game_(game), steps_(steps) {}

  // Plays lot `lot` (1 for the first) from loading the board to its win, printing each swipe
  // and the win with its game time. 0 when the lot was cleared, 1 when it was not, 2 when there
  // is no such lot.
  int Play(int lot);

 private:
  bool Swipe(int bus, int dir);
  bool WaitUntilStill(int bus);
  bool WaitForWin();
  void Step(const std::string& what);

  engine::Engine& game_;
  std::ostream& steps_;
};
