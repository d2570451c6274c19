// Grades parking-jam level files: can the lot be cleared, the fewest swipes that clear it and how
// many of them are repositionings (swipes beyond one a bus), how many reachable boards there are
// and how many of them are dead ends. Exits 1 when a level cannot be cleared or does not read;
// with --ladder, also when a level is more than 10% easier than the one before it (the files in
// the order given); with --repositioning N,M, also unless at least N levels need repositioning
// swipes and one needs at least M. Exits 3 when the files that read and clear include one the
// search could not decide: it reached its limit of boards (--limit, default two million) or the
// lot is too large for the solver. A lot that truly cannot be cleared wins over that: exit 1.
//
//   parkingjam_grade [--ladder] [--limit BOARDS] [--repositioning N,M] levels/*.json
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "minigames/parkingjam/JamSolver.h"

namespace {

constexpr int kAllClear = 0;
constexpr int kRefused = 1;  // cannot be cleared, does not read, or a goal of the run is missed
constexpr int kUsage = 2;
constexpr int kUndecided = 3;  // search limit reached, or too large to grade

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--ladder] [--limit BOARDS] [--repositioning N,M] LEVEL.json...\n",
               program);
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

// "--repositioning N,M": at least N levels need repositioning swipes, the most at least M.
struct RepositioningGoal {
  int levels = 0;
  int most = 0;
};

bool ParseGoal(const std::string& text, RepositioningGoal& goal) {
  return std::sscanf(text.c_str(), "%d,%d", &goal.levels, &goal.most) == 2 && goal.levels >= 0 &&
         goal.most >= 0;
}

struct Options {
  bool ladder = false;
  size_t limit = 2'000'000;
  std::optional<RepositioningGoal> goal;
  int first = 1;  // the first level file among the arguments
};

// Fills `options`; returns the exit code of a bad command line, or nothing.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  int& first = options.first;
  for (; first < argc && std::string(argv[first]).rfind("--", 0) == 0; ++first) {
    const std::string option = argv[first];
    if (option == "--ladder") {
      options.ladder = true;
    } else if (option == "--limit" && first + 1 < argc) {
      try {
        options.limit = std::stoul(argv[++first]);
      } catch (const std::exception&) {
        std::fprintf(stderr, "error: --limit expects a number of boards, got \"%s\"\n",
                     argv[first]);
        return kUsage;
      }
    } else if (option == "--repositioning" && first + 1 < argc &&
               ParseGoal(argv[first + 1], options.goal.emplace())) {
      ++first;
    } else {
      return Usage(argv[0]);
    }
  }
  if (argc <= first) return Usage(argv[0]);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::optional<int> bad = ParseOptions(argc, argv, options)) return *bad;
  bool refused = false;
  bool undecided = false;
  int repositioned = 0;
  size_t most = 0;
  double previous = 0;
  fmt::print("{:<48} {:>6} {:>7} {:>11} {:>10} {:>10} {:>10}\n", "level", "buses", "swipes",
             "repositions", "states", "dead ends", "difficulty");
  for (int i = options.first; i < argc; ++i) {
    auto loaded = jam::LoadJamLevel(argv[i]);
    if (auto* error = std::get_if<std::string>(&loaded)) {
      fmt::print(stderr, "error: {}\n", *error);
      refused = true;
      continue;
    }
    const jam::JamLevel& level = std::get<jam::JamLevel>(loaded);
    const jam::JamGrade grade = jam::GradeJamLevel(level, options.limit);
    refused = refused || grade.verdict == jam::JamVerdict::CannotBeCleared;
    undecided = undecided || grade.verdict == jam::JamVerdict::SearchLimitReached ||
                grade.verdict == jam::JamVerdict::TooLargeToGrade;
    const size_t repositions = grade.solvable ? grade.shortest.size() - level.buses.size() : 0;
    fmt::print("{:<48} {:>6} {:>7} {:>11} {:>10} {:>10} {:>10.2f}{}\n", argv[i], level.buses.size(),
               grade.solvable ? std::to_string(grade.shortest.size()) : "-",
               grade.solvable ? std::to_string(repositions) : "-", grade.reachable_states,
               grade.dead_end_states, grade.Difficulty(), Remark(grade.verdict));
    if (!grade.solvable) continue;  // an ungraded level says nothing of the ladder
    if (options.ladder && grade.Difficulty() < previous * 0.9) {
      fmt::print("  easier than the level before ({:.2f}): the ladder drops\n", previous);
      refused = true;
    }
    previous = grade.Difficulty();
    if (repositions > 0) ++repositioned;
    most = std::max(most, repositions);
  }
  fmt::print("{} of {} levels need repositioning swipes, at most {}\n", repositioned,
             argc - options.first, most);
  const std::optional<RepositioningGoal>& goal = options.goal;
  if (goal && (repositioned < goal->levels || static_cast<int>(most) < goal->most)) {
    fmt::print("  expected at least {} such levels and one needing {}\n", goal->levels, goal->most);
    refused = true;
  }
  return refused ? kRefused : undecided ? kUndecided : kAllClear;
}
