// Grades parking-jam level files: can the lot be cleared, the fewest swipes that clear it, how
// many reachable boards there are and how many of them are dead ends. Exits 1 when a level cannot
// be cleared or does not read; with --ladder, also when a level is more than 10% easier than the
// one before it (the files in the order given). Exits 3 when the files that read and clear
// include one the search could not decide: it reached its limit of boards (--limit, default two
// million) or the lot is too large for the solver. A lot that truly cannot be cleared wins over
// that: exit 1.
//
//   parkingjam_grade [--ladder] [--limit BOARDS] content/parkingjam/levels/*.json
#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "minigames/parkingjam/JamSolver.h"

namespace {

constexpr int kAllClear = 0;
constexpr int kRefused = 1;  // cannot be cleared, does not read, or the ladder drops
constexpr int kUsage = 2;
constexpr int kUndecided = 3;  // search limit reached, or too large to grade

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--ladder] [--limit BOARDS] LEVEL.json...\n", program);
  return kUsage;
}

const char* Remark(jam::JamVerdict verdict) {
  switch (verdict) {
    case jam::JamVerdict::Clears:
      return "";
    case jam::JamVerdict::CannotBeCleared:
      return "  UNSOLVABLE: cannot be cleared";
    case jam::JamVerdict::SearchLimitReached:
      return "  UNDECIDED: search limit reached";
    case jam::JamVerdict::TooLargeToGrade:
      return "  UNDECIDED: too large to grade";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  bool ladder = false;
  size_t limit = 2'000'000;
  int first = 1;
  for (; first < argc && argv[first][0] == '-'; ++first) {
    const std::string option = argv[first];
    if (option == "--ladder") {
      ladder = true;
    } else if (option == "--limit" && first + 1 < argc) {
      try {
        limit = std::stoul(argv[++first]);
      } catch (const std::exception&) {
        std::fprintf(stderr, "error: --limit expects a number of boards, got \"%s\"\n",
                     argv[first]);
        return kUsage;
      }
    } else {
      return Usage(argv[0]);
    }
  }
  if (argc <= first) return Usage(argv[0]);
  bool refused = false;
  bool undecided = false;
  double previous = 0;
  fmt::print("{:<48} {:>6} {:>7} {:>10} {:>10} {:>10}\n", "level", "buses", "swipes", "states",
             "dead ends", "difficulty");
  for (int i = first; i < argc; ++i) {
    auto loaded = jam::LoadJamLevel(argv[i]);
    if (auto* error = std::get_if<std::string>(&loaded)) {
      fmt::print(stderr, "error: {}\n", *error);
      refused = true;
      continue;
    }
    const jam::JamLevel& level = std::get<jam::JamLevel>(loaded);
    const jam::JamGrade grade = jam::GradeJamLevel(level, limit);
    refused = refused || grade.verdict == jam::JamVerdict::CannotBeCleared;
    undecided = undecided || grade.verdict == jam::JamVerdict::SearchLimitReached ||
                grade.verdict == jam::JamVerdict::TooLargeToGrade;
    fmt::print("{:<48} {:>6} {:>7} {:>10} {:>10} {:>10.2f}{}\n", argv[i], level.buses.size(),
               grade.solvable ? std::to_string(grade.shortest.size()) : "-", grade.reachable_states,
               grade.dead_end_states, grade.Difficulty(), Remark(grade.verdict));
    if (!grade.solvable) continue;  // an ungraded level says nothing of the ladder
    if (ladder && grade.Difficulty() < previous * 0.9) {
      fmt::print("  easier than the level before ({:.2f}): the ladder drops\n", previous);
      refused = true;
    }
    previous = grade.Difficulty();
  }
  return refused ? kRefused : undecided ? kUndecided : kAllClear;
}
