// Grades parking-jam level files: can the lot be cleared, the fewest swipes that clear it, how
// many reachable boards there are and how many of them are dead ends. Exits 1 when a level cannot
// be cleared or does not read.
//
//   parkingjam_grade content/parkingjam/levels/*.json
#include <fmt/format.h>

#include <cstdio>

#include "minigames/parkingjam/JamSolver.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LEVEL.json...\n", argv[0]);
    return 2;
  }
  bool all_clear = true;
  fmt::print("{:<48} {:>6} {:>7} {:>10} {:>10} {:>10}\n", "level", "buses", "swipes", "states",
             "dead ends", "difficulty");
  for (int i = 1; i < argc; ++i) {
    auto loaded = jam::LoadJamLevel(argv[i]);
    if (auto* error = std::get_if<std::string>(&loaded)) {
      fmt::print(stderr, "error: {}\n", *error);
      all_clear = false;
      continue;
    }
    const jam::JamLevel& level = std::get<jam::JamLevel>(loaded);
    const jam::JamGrade grade = jam::GradeJamLevel(level);
    all_clear = all_clear && grade.solvable;
    fmt::print("{:<48} {:>6} {:>7} {:>10} {:>10} {:>10.2f}{}\n", argv[i], level.buses.size(),
               grade.solvable ? std::to_string(grade.shortest.size()) : "-", grade.reachable_states,
               grade.dead_end_states, grade.Difficulty(), grade.solvable ? "" : "  UNSOLVABLE");
  }
  return all_clear ? 0 : 1;
}
