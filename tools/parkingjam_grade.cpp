// Grades parking-jam level files: can the lot be cleared, the fewest swipes that clear it, how
// many reachable boards there are and how many of them are dead ends. Exits 1 when a level cannot
// be cleared or does not read; with --ladder, also when a level is more than 10% easier than the
// one before it (the files in the order given).
//
//   parkingjam_grade [--ladder] content/parkingjam/levels/*.json
#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "minigames/parkingjam/JamSolver.h"

int main(int argc, char** argv) {
  const bool ladder = argc > 1 && std::string(argv[1]) == "--ladder";
  const int first = ladder ? 2 : 1;
  if (argc <= first) {
    std::fprintf(stderr, "usage: %s [--ladder] LEVEL.json...\n", argv[0]);
    return 2;
  }
  bool all_clear = true;
  double previous = 0;
  fmt::print("{:<48} {:>6} {:>7} {:>10} {:>10} {:>10}\n", "level", "buses", "swipes", "states",
             "dead ends", "difficulty");
  for (int i = first; i < argc; ++i) {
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
    if (ladder && grade.Difficulty() < previous * 0.9) {
      fmt::print("  easier than the level before ({:.2f}): the ladder drops\n", previous);
      all_clear = false;
    }
    previous = grade.Difficulty();
  }
  return all_clear ? 0 : 1;
}
