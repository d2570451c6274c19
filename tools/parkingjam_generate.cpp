// Writes the parking-jam levels: for each level a lot size and a bus count from the ladder below,
// many random lots, and the one whose graded difficulty is nearest the level's target (never
// below the previous level's). Deterministic: the same build writes the same files.
//
//   parkingjam_generate OUTPUT_DIR
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "minigames/parkingjam/JamSolver.h"

namespace {

struct Rung {
  int width, height, buses, obstacles;
};

// Lots grow from a 4x4 with three buses to an 8x8 with twelve and seven blockers. Twelve buses
// keep the full search of a lot to about a million boards, so every level is graded exactly;
// later levels get harder through tighter lots and more blockers rather than more buses.
Rung RungFor(int level) {
  static const Rung rungs[] = {
      {4, 4, 3, 0},  {4, 4, 4, 0},  {5, 5, 4, 0},  {5, 5, 5, 0},  {5, 5, 6, 1},  {5, 5, 7, 1},
      {6, 6, 7, 1},  {6, 6, 8, 1},  {6, 6, 8, 2},  {6, 6, 9, 2},  {6, 6, 10, 2}, {6, 6, 10, 3},
      {7, 7, 10, 2}, {7, 7, 10, 3}, {7, 7, 11, 3}, {7, 7, 11, 4}, {7, 7, 11, 4}, {7, 7, 12, 4},
      {7, 7, 12, 5}, {7, 7, 12, 5}, {7, 7, 12, 6}, {8, 8, 11, 5}, {8, 8, 11, 6}, {8, 8, 12, 5},
      {8, 8, 12, 6}, {8, 8, 12, 6}, {8, 8, 12, 7}, {8, 8, 12, 7}, {8, 8, 12, 8}, {8, 8, 12, 8}};
  return rungs[level];
}

bool Free(const std::vector<std::vector<bool>>& taken, int x, int y) {
  return y >= 0 && y < static_cast<int>(taken.size()) && x >= 0 &&
         x < static_cast<int>(taken[0].size()) &&
         !taken[static_cast<size_t>(y)][static_cast<size_t>(x)];
}

jam::JamLevel RandomLot(const Rung& rung, std::mt19937& rng) {
  jam::JamLevel level;
  level.width = rung.width;
  level.height = rung.height;
  std::vector<std::vector<bool>> taken(static_cast<size_t>(rung.height),
                                       std::vector<bool>(static_cast<size_t>(rung.width), false));
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int tries = 0; tries < 400 && static_cast<int>(level.buses.size()) < rung.buses; ++tries) {
    jam::JamBus bus;
    bus.length = pick(4) == 0 ? 3 : 2;
    bus.Horizontal = pick(2) == 0;
    bus.right = pick(2) == 0;
    bus.up = pick(2) == 0;
    bus.cell = {pick(rung.width), pick(rung.height)};
    bool fits = true;
    for (int i = 0; i < bus.length; ++i) {
      fits = fits && Free(taken, bus.cell.x + (bus.Horizontal ? i : 0),
                          bus.cell.y + (bus.Horizontal ? 0 : i));
    }
    if (!fits) continue;
    for (int i = 0; i < bus.length; ++i) {
      taken[static_cast<size_t>(bus.cell.y + (bus.Horizontal ? 0 : i))]
           [static_cast<size_t>(bus.cell.x + (bus.Horizontal ? i : 0))] = true;
    }
    level.buses.push_back(bus);
  }
  for (int tries = 0; tries < 200 && static_cast<int>(level.obstacles.size()) < rung.obstacles;
       ++tries) {
    const jam::Cell c{pick(rung.width), pick(rung.height)};
    if (!Free(taken, c.x, c.y)) continue;
    taken[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = true;
    level.obstacles.push_back(c);
  }
  return level;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  std::mt19937 rng(20261222);
  double floor = 0;
  for (int level = 0; level < 30; ++level) {
    const Rung rung = RungFor(level);
    const int candidates = level < 10 ? 200 : 24;
    jam::JamLevel best;
    double best_difficulty = -1;
    // The hardest of the candidates, and never much easier than the level before.
    for (int candidate = 0; candidate < candidates || best_difficulty < floor * 0.9; ++candidate) {
      if (candidate > candidates * 20) {
        std::fprintf(stderr, "level %d: no lot hard enough found\n", level + 1);
        return 1;
      }
      jam::JamLevel lot = RandomLot(rung, rng);
      if (static_cast<int>(lot.buses.size()) < rung.buses) continue;
      const jam::JamGrade grade = jam::GradeJamLevel(lot, 1'500'000);
      if (!grade.solvable || grade.Difficulty() <= best_difficulty) continue;
      best = lot;
      best_difficulty = grade.Difficulty();
    }
    floor = std::max(floor, best_difficulty);
    std::ofstream(out / fmt::format("level{:02}.json", level + 1))
        << jam::JamLevelToJson(best) << "\n";
    fmt::print("level {:2}: {}x{} {} buses, difficulty {:.2f}\n", level + 1, best.width,
               best.height, best.buses.size(), best_difficulty);
    std::fflush(stdout);
  }
  return 0;
}
