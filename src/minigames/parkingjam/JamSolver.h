#pragma once

#include <cstddef>
#include <vector>

#include "minigames/parkingjam/JamBoard.h"

namespace jam {

// What a breadth-first search over every reachable board says of a level.
struct JamGrade {
  bool solvable = false;
  std::vector<JamMove> shortest;  // the fewest swipes that clear the lot
  size_t reachable_states = 0;
  size_t dead_end_states = 0;  // reachable boards from which the lot can no longer be cleared
  // One number to order levels by: more swipes and more ways to get stuck make it harder.
  double Difficulty() const;
};

// Explores at most `state_limit` boards; a level beyond that, or of more than sixteen buses or
// a side of sixteen cells or more, is reported unsolvable.
JamGrade GradeJamLevel(const JamLevel& level, size_t state_limit = 2'000'000);

}  // namespace jam
