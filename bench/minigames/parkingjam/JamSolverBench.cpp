// The level grader over every shipped parking-jam level: what a full check of the content costs,
// and the largest search among them.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <variant>

#include "minigames/parkingjam/JamSolver.h"

namespace {

// Grades a set of puzzle levels in one timed pass and reports the size of the searches. The files
// level01.json to level30.json are read before the loop starts, so the measured time is grading
// alone. A file that yields no JamLevel is left out, so "levels" reads 30 only when every one
// loaded.
std::vector<jam::JamLevel> ShippedLevels() {
  std::vector<jam::JamLevel> levels;
  for (int n = 1; n <= 30; ++n) {
    const auto path = std::filesystem::path(BUSGAME_CONTENT_DIR) /
                      fmt::format("parkingjam/levels/level{:02}.json", n);
    auto loaded = jam::LoadJamLevel(path.string());
    if (auto* level = std::get_if<jam::JamLevel>(&loaded)) levels.push_back(*level);
  }
  return levels;
}

void GradeAllLevels(benchmark::State& state) {
  const std::vector<jam::JamLevel> levels = ShippedLevels();
  size_t largest = 0, total = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counters describe one pass however many iterations run.
    largest = total = 0;
    for (const jam::JamLevel& level : levels) {
      const jam::JamGrade grade = jam::GradeJamLevel(level);
      largest = std::max(largest, grade.reachable_states);
      total += grade.reachable_states;
      benchmark::DoNotOptimize(grade.shortest.data());
    }
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["largest_states"] = static_cast<double>(largest);
  state.counters["total_states"] = static_cast<double>(total);
}
BENCHMARK(GradeAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
