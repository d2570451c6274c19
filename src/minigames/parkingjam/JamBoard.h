#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The parking-jam lot as a grid, and its one rule: a swiped bus slides along its length until the
// next cell is taken; one that reaches the border leaves the lot. The board scene and the level
// tools share this model, so a level graded by the tools plays the same way in the game.
namespace jam {

struct Cell {
  int x = 0;  // column, 0 at screen-left
  int y = 0;  // row, 0 at screen-bottom
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A parked bus. `cell` is its lowest-coordinate cell; it covers `length` cells along its axis.
struct JamBus {
  Cell cell;
  int length = 2;
  bool Horizontal = true;  // its length lies along the screen's horizontal axis
  bool right = true;       // horizontal buses: the forward end points to screen-right
  bool up = true;          // vertical buses: the forward end points to screen-up
};

struct JamLevel {
  int width = 6;
  int height = 6;
  std::vector<JamBus> buses;
  std::vector<Cell> obstacles;
};

// Reads a level file; the error names the file, the key and what was expected.
std::variant<JamLevel, std::string> LoadJamLevel(const std::string& path);
std::variant<JamLevel, std::string> ParseJamLevel(const std::string& text, const std::string& file);
std::string JamLevelToJson(const JamLevel& level);

// +1 drives a bus toward its forward end, -1 toward its back.
struct JamMove {
  int bus = 0;
  int dir = 1;
  friend bool operator==(const JamMove&, const JamMove&) = default;
};

// Where each bus stands along its axis (its lowest coordinate), or kGone once it left.
class JamState {
 public:
  static constexpr int8_t kGone = -128;

  explicit JamState(const JamLevel& level);
  const std::vector<int8_t>& positions() const { return positions_; }
  bool Cleared() const;
  std::string Key() const { return {positions_.begin(), positions_.end()}; }

  // Applies a swipe; returns false when the bus is gone or cannot move at all.
  bool Apply(const JamLevel& level, const JamMove& move);
  // The same, given this board's Occupancy (the search reuses one grid for every swipe).
  bool Apply(const JamLevel& level, const JamMove& move, const std::vector<int16_t>& occupancy);

  static constexpr int16_t kFree = -1;
  static constexpr int16_t kObstacle = -2;
  // Row-major cells (y * width + x): the bus index covering each, kFree or kObstacle.
  std::vector<int16_t> Occupancy(const JamLevel& level) const;

 private:
  std::vector<int8_t> positions_;
};

// The rule on a bare board, for searches over millions of boards: `occupancy` holds
// width * height cells (row-major, y * width + x), each the index of the bus on it, kFree or
// kObstacle; `positions` each bus's place along its axis or kGone.
void FillOccupancy(const JamLevel& level, const int8_t* positions, int16_t* occupancy);
// Where a bus at `position` ends up when swiped `dir` (+1 toward its forward end): kGone when
// it leaves the lot, `position` itself when it cannot move.
int8_t SlideBus(const JamLevel& level, const int16_t* occupancy, int bus, int8_t position, int dir);

// The world-axis step of a move: +1 or -1 along x for horizontal buses, along y otherwise.
int AxisStep(const JamBus& bus, int dir);

// Checks a level before anything plays it: sizes, buses inside the lot, no overlaps.
std::vector<std::string> ValidateJamLevel(const JamLevel& level);

}  // namespace jam
