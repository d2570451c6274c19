// Writes the parking-jam levels: for each level a lot size and a bus count from the ladder below,
// many random lots, and the hardest of them (never much easier than the previous level); from
// level 13 on each lot is built round a lock that needs repositioning swipes, one more every few
// levels. Deterministic: the same build writes the same files.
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

int Pick(std::mt19937& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

// Random buses on free cells of the lot until it holds `buses` of them (or 400 tries are spent);
// each one marks its cells taken.
void ScatterBuses(jam::JamLevel& level, std::vector<std::vector<bool>>& taken, int buses,
                  std::mt19937& rng) {
  for (int tries = 0; tries < 400 && static_cast<int>(level.buses.size()) < buses; ++tries) {
    jam::JamBus bus;
    bus.length = Pick(rng, 4) == 0 ? 3 : 2;
    bus.Horizontal = Pick(rng, 2) == 0;
    bus.right = Pick(rng, 2) == 0;
    bus.up = Pick(rng, 2) == 0;
    bus.cell = {Pick(rng, level.width), Pick(rng, level.height)};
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
}

// `blockers` more blockers on free cells (or fewer, once 200 tries are spent).
void ScatterBlockers(jam::JamLevel& level, std::vector<std::vector<bool>>& taken, int blockers,
                     std::mt19937& rng) {
  for (int tries = 0, placed = 0; tries < 200 && placed < blockers; ++tries) {
    const jam::Cell c{Pick(rng, level.width), Pick(rng, level.height)};
    if (!Free(taken, c.x, c.y)) continue;
    taken[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = true;
    level.obstacles.push_back(c);
    ++placed;
  }
}

jam::JamLevel RandomLot(const Rung& rung, std::mt19937& rng) {
  jam::JamLevel level;
  level.width = rung.width;
  level.height = rung.height;
  std::vector<std::vector<bool>> taken(static_cast<size_t>(rung.height),
                                       std::vector<bool>(static_cast<size_t>(rung.width), false));
  ScatterBuses(level, taken, rung.buses, rng);
  ScatterBlockers(level, taken, rung.obstacles, rng);
  return level;
}

// From level 13 on, a lot is built round a lock that only repositioning opens: a horizontal bus
// H boxed in by a blocker behind it and a column of `k` vertical buses in front of it, the column
// capped by a blocker one free cell above its top. Nothing can leave until the column shuffles up
// one cell, top bus first (k repositioning swipes); then H leaves, which frees Q (under H, on a
// blocker), whose going frees X (under the column, against a blocker), whose going lets the
// column drive out downwards. Laid out from the lower left (x0 = 0, y0 = 3); mirrored at random.
//
//   row y0+2k+1 . . . O        O blocker     . free
//   rows y0..   . . . S        S column bus  H bus H
//   row y0      O H H S . .    Q bus Q       X bus X
//   row y0-1    . . Q X X O
//   row y0-2    . . Q . . .
//   row y0-3    . . O . . .
int LockRepositions(int level) { return level < 12 ? 0 : 1 + (level - 12) * 5 / 18; }

int LockHeight(int k) { return 3 + 2 * k + 2; }

struct Lock {
  jam::JamLevel lot;
  std::vector<std::vector<bool>> taken;  // cells held by the lock or kept free for its way out
};

Lock LockedLot(const Rung& rung, int k, bool mirrored) {
  Lock lock;
  jam::JamLevel& lot = lock.lot;
  lot.width = std::max(rung.width, 9);  // room beside the lock for the other buses
  lot.height = std::max(rung.height, LockHeight(k));
  const int y0 = 3;
  auto x_of = [&](int x, int length = 1) { return mirrored ? lot.width - x - length : x; };
  auto bus = [&](int x, int y, int length, bool horizontal) {
    jam::JamBus b;
    b.length = length;
    b.Horizontal = horizontal;
    b.cell = {horizontal ? x_of(x, length) : x_of(x), y};
    b.right = !mirrored;
    lot.buses.push_back(b);
  };
  bus(1, y0, 2, true);                                       // H
  bus(2, y0 - 2, 2, false);                                  // Q
  bus(3, y0 - 1, 2, true);                                   // X
  for (int i = 0; i < k; ++i) bus(3, y0 + 2 * i, 2, false);  // the column
  for (const jam::Cell c : {jam::Cell{0, y0}, jam::Cell{2, y0 - 3}, jam::Cell{5, y0 - 1},
                            jam::Cell{3, y0 + 2 * k + 1}}) {
    lot.obstacles.push_back({x_of(c.x), c.y});
  }
  lock.taken.assign(static_cast<size_t>(lot.height),
                    std::vector<bool>(static_cast<size_t>(lot.width), false));
  auto keep = [&](int x, int y) {
    lock.taken[static_cast<size_t>(y)][static_cast<size_t>(x_of(x))] = true;
  };
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y <= y0 + 2 * k + 1; ++y) keep(x, y);  // the lock itself
  }
  for (int x = 4; x < lot.width; ++x) keep(x, y0);   // H's way out
  for (int y = y0; y < lot.height; ++y) keep(2, y);  // Q's way out
  return lock;
}

// A lock, then filler buses and blockers wherever they leave its ways out free.
jam::JamLevel LockedRandomLot(const Rung& rung, int k, std::mt19937& rng) {
  Lock lock = LockedLot(rung, k, rng() % 2 == 0);
  jam::JamLevel& level = lock.lot;
  ScatterBuses(level, lock.taken, rung.buses, rng);
  // The lock brings four blockers of its own.
  ScatterBlockers(level, lock.taken, std::max(0, rung.obstacles - 4), rng);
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
    const int locked = LockRepositions(level);
    const int candidates = level < 10 ? 200 : locked ? 8 : 24;
    jam::JamLevel best;
    double best_difficulty = -1;
    int best_swipes = 0;
    // The hardest of the candidates, and never much easier than the level before; a locked
    // level also needs at least its lock's repositioning swipes beyond one a bus.
    for (int candidate = 0; candidate < candidates || best_difficulty < floor * 0.9; ++candidate) {
      if (candidate > candidates * 20) {
        std::fprintf(stderr, "level %d: no lot hard enough found\n", level + 1);
        return 1;
      }
      jam::JamLevel lot = locked ? LockedRandomLot(rung, locked, rng) : RandomLot(rung, rng);
      // A lock takes much of its lot: at least three other buses beside it.
      const int fewest_buses = locked ? std::min(rung.buses, 3 + locked + 3) : rung.buses;
      if (static_cast<int>(lot.buses.size()) < fewest_buses) continue;
      const jam::JamGrade grade = jam::GradeJamLevel(lot, 1'500'000);
      if (!grade.solvable || grade.Difficulty() <= best_difficulty) continue;
      const int swipes = static_cast<int>(grade.shortest.size());
      if (swipes - static_cast<int>(lot.buses.size()) < locked) continue;
      best = lot;
      best_difficulty = grade.Difficulty();
      best_swipes = swipes;
    }
    floor = std::max(floor, best_difficulty);
    std::ofstream(out / fmt::format("level{:02}.json", level + 1))
        << jam::JamLevelToJson(best) << "\n";
    fmt::print("level {:2}: {}x{} {} buses, {} swipes at fewest, difficulty {:.2f}\n", level + 1,
               best.width, best.height, best.buses.size(), best_swipes, best_difficulty);
    std::fflush(stdout);
  }
  return 0;
}
