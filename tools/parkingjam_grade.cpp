// Grades parking-jam level files: can the lot be cleared, the fewest swipes that clear it and how
// many of them are repositionings beyond one a bus, how many reachable boards there are and how
// many of them are dead ends. Exits 1 when a level cannot
// be cleared or does not read; with --ladder, also when a level is more than 10% easier than the
// one before it (the files in the order given); with --repositioning N,M, also unless at least N
// levels need repositioning swipes and one needs at least M.
//
//   parkingjam_grade [--ladder] [--repositioning N,M] content/parkingjam/levels/*.json
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "minigames/parkingjam/JamSolver.h"

namespace {

// "--repositioning N,M": at least N levels need repositioning swipes, the most at least M.
struct RepositioningGoal {
  int levels = 0;
  int most = 0;
};

bool ParseGoal(const std::string& text, RepositioningGoal& goal) {
  return std::sscanf(text.c_str(), "%d,%d", &goal.levels, &goal.most) == 2 && goal.levels >= 0 &&
         goal.most >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  bool ladder = false;
  std::optional<RepositioningGoal> goal;
  for (; first < argc && std::string(argv[first]).rfind("--", 0) == 0; ++first) {
    const std::string option = argv[first];
    if (option == "--ladder") {
      ladder = true;
    } else if (option == "--repositioning" && first + 1 < argc &&
               ParseGoal(argv[first + 1], goal.emplace())) {
      ++first;
    } else {
      std::fprintf(stderr, "unknown or incomplete option %s\n", option.c_str());
      return 2;
    }
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: %s [--ladder] [--repositioning N,M] LEVEL.json...\n", argv[0]);
    return 2;
  }
  int repositioned = 0;
  size_t most = 0;
  bool all_clear = true;
  double previous = 0;
  // "repositions": swipes beyond one a bus, the moves that only shuffle a bus to free another.
  fmt::print("{:<48} {:>6} {:>7} {:>11} {:>10} {:>10} {:>10}\n", "level", "buses", "swipes",
             "repositions", "states", "dead ends", "difficulty");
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
    const std::string repositions =
        grade.solvable ? std::to_string(grade.shortest.size() - level.buses.size()) : "-";
    fmt::print("{:<48} {:>6} {:>7} {:>11} {:>10} {:>10} {:>10.2f}{}\n", argv[i], level.buses.size(),
               grade.solvable ? std::to_string(grade.shortest.size()) : "-", repositions,
               grade.reachable_states, grade.dead_end_states, grade.Difficulty(),
               grade.solvable ? "" : "  UNSOLVABLE");
    if (ladder && grade.Difficulty() < previous * 0.9) {
      fmt::print("  easier than the level before ({:.2f}): the ladder drops\n", previous);
      all_clear = false;
    }
    previous = grade.Difficulty();
    if (grade.solvable && grade.shortest.size() > level.buses.size()) {
      ++repositioned;
      most = std::max(most, grade.shortest.size() - level.buses.size());
    }
  }
  fmt::print("{} of {} levels need repositioning swipes, at most {}\n", repositioned, argc - first,
             most);
  if (goal && (repositioned < goal->levels || static_cast<int>(most) < goal->most)) {
    fmt::print("  expected at least {} such levels and one needing {}\n", goal->levels, goal->most);
    all_clear = false;
  }
  return all_clear ? 0 : 1;
}
