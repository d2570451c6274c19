#pragma once

#include <cstddef>
#include <vector>

#include "minigames/parkingjam/JamBoard.h"

namespace jam {

// Whether the search settled the level, and how.
enum class JamVerdict {
  Clears,              // a way to clear the lot was found
  CannotBeCleared,     // every reachable board was searched and none is the cleared lot
  SearchLimitReached,  // the search stopped at its limit of boards before it could tell
  TooLargeToGrade,     // more buses or a longer side than the solver packs into a board
};
// "clears", "cannot be cleared", "search limit reached", "too large to grade".
const char* JamVerdictName(JamVerdict verdict);

// What a breadth-first search over every reachable board says of a level.
struct JamGrade {
  JamVerdict verdict = JamVerdict::TooLargeToGrade;
  bool solvable = false;          // verdict == Clears
  std::vector<JamMove> shortest;  // the fewest swipes that clear the lot
  size_t reachable_states = 0;
  size_t dead_end_states = 0;  // reachable boards from which the lot can no longer be cleared
  // One number to order levels by: more swipes and more ways to get stuck make it harder.
  double Difficulty() const;
};

// Explores at most `state_limit` boards; a level beyond that is "search limit reached", one of
// no buses, more than sixteen or a side of sixteen cells or more "too large to grade"; neither
// is solvable.
JamGrade GradeJamLevel(const JamLevel& level, size_t state_limit = 2'000'000);

}  // namespace jam
