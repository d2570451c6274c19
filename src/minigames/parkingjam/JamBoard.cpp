/*
 * Reads, checks and writes parking-jam levels and plays swipes on them. LoadJamLevel passes a
 * file's text to ParseJamLevel, which builds a JamLevel through the Read helpers and returns it
 * once ValidateJamLevel finds no fault; failures come back as a message in the variant. JamState
 * then holds one position per bus, while the JamLevel keeps the rest, so a state must be used with
 * the level it was made from. A swipe goes from Apply through a grid made by FillOccupancy to
 * SlideBus. Grid and slide code index without checking, and so rely on a validated level.
 */
#include "minigames/parkingjam/JamBoard.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/file/JsonLimits.h"
#include "platform/file/TextFile.h"

namespace jam {
namespace {

using nlohmann::json;

// Thrown by the Read helpers and caught in ParseJamLevel, which turns it into the returned
// message, so it does not leave that function.
struct LevelError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whole numbers only, and only those an int holds: a larger one would be cut to its low bits.
int ReadInt(const json& object, const char* key, const std::string& where) {
  // The key is looked up before it is indexed because operator[] on a const json must not be given
  // a missing key. A value such as 2.0 is stored as a float and is refused here.
  if (!object.is_object() || !object.contains(key) || !object[key].is_number_integer()) {
    throw LevelError(fmt::format("{}: \"{}\": expected an integer", where, key));
  }
  const json& value = object[key];
  // The signed and unsigned cases are compared in their own types, since a huge unsigned value
  // read as int64_t could wrap to a negative and seem to fit. With a 32-bit int, 3000000000
  // exceeds 2147483647 and is refused.
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                        : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                              value.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) {
    throw LevelError(
        fmt::format("{}: \"{}\": {} is out of range for a cell count", where, key, value.dump()));
  }
  return value.get<int>();
}

// The result refers into `root`, so the document has to outlive it. Expects `root` to be an
// object, which ParseJamLevel checks first.
const json& ReadArray(const json& root, const char* key, const std::string& file) {
  if (!root.contains(key) || !root[key].is_array()) {
    throw LevelError(fmt::format("{}: \"{}\": expected an array", file, key));
  }
  return root[key];
}

// A missing key gives `absent`, but a key with a value other than true or false is an error, so a
// mistyped flag does not quietly become the default.
bool ReadBool(const json& object, const char* key, bool absent, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) return absent;
  if (!object[key].is_boolean()) {
    throw LevelError(fmt::format("{}: \"{}\": expected true or false", where, key));
  }
  return object[key].get<bool>();
}

// Only for a bus whose length was checked: it walks every cell.
std::vector<Cell> BusCells(const JamBus& bus, int position) {
  std::vector<Cell> cells;
  for (int i = 0; i < bus.length; ++i) {
    cells.push_back(bus.Horizontal ? Cell{position + i, bus.cell.y}
                                   : Cell{bus.cell.x, position + i});
  }
  return cells;
}

bool Inside(const JamLevel& level, const Cell& c) {
  return c.x >= 0 && c.y >= 0 && c.x < level.width && c.y < level.height;
}

}  // namespace

// Turns forward or back into a direction on the grid. A horizontal bus with `right` false has its
// front at the low-x end, so dir +1 gives -1 and dir -1 gives +1; the flag of the other axis is
// ignored.
int AxisStep(const JamBus& bus, int dir) {
  const bool forward_is_positive = bus.Horizontal ? bus.right : bus.up;
  return forward_is_positive ? dir : -dir;
}

std::variant<JamLevel, std::string> ParseJamLevel(const std::string& text,
                                                  const std::string& file) {
  // Runs ahead of json::parse, so text refused for its nesting is not built into a document.
  if (auto deep = engine::JsonTooDeep(text)) return fmt::format("{}: {}", file, *deep);
  try {
    const json root = json::parse(text);
    if (!root.is_object()) throw LevelError(file + ": expected a JSON object at the top");
    JamLevel level;
    level.width = ReadInt(root, "width", file);
    level.height = ReadInt(root, "height", file);
    const json& buses = ReadArray(root, "buses", file);
    for (size_t i = 0; i < buses.size(); ++i) {
      const json& raw = buses[i];
      const std::string where = fmt::format("{}: buses[{}]", file, i);
      JamBus bus;
      bus.cell = {ReadInt(raw, "x", where), ReadInt(raw, "y", where)};
      bus.length = ReadInt(raw, "length", where);
      bus.Horizontal = ReadBool(raw, "Horizontal", true, where);
      bus.right = ReadBool(raw, "right", true, where);
      bus.up = ReadBool(raw, "up", true, where);
      level.buses.push_back(bus);
    }
    // Obstacles may be left out entirely, unlike buses, but when the key is present it must hold
    // an array.
    if (root.contains("obstacles")) {
      const json& obstacles = ReadArray(root, "obstacles", file);
      for (size_t i = 0; i < obstacles.size(); ++i) {
        const json& raw = obstacles[i];
        const std::string where = fmt::format("{}: obstacles[{}]", file, i);
        level.obstacles.push_back({ReadInt(raw, "x", where), ReadInt(raw, "y", where)});
      }
    }
    const std::vector<std::string> faults = ValidateJamLevel(level);
    // The checker may list several faults; the caller gets the first one only.
    if (!faults.empty()) throw LevelError(file + ": " + faults.front());
    return level;
  } catch (const json::exception& e) {
    return fmt::format("{}: not a level file: {}", file, e.what());
  } catch (const LevelError& e) {
    return std::string(e.what());
  }
}

std::variant<JamLevel, std::string> LoadJamLevel(const std::string& path) {
  std::string text;
  // A read fault is returned as it stands. After a good read the path doubles as the label that
  // begins each parse error.
  if (auto fault = engine::ReadTextFile(path, text)) return *fault;
  return ParseJamLevel(text, path);
}

// Writes the keys ParseJamLevel reads, with all three flags spelled out even when they equal the
// defaults.
std::string JamLevelToJson(const JamLevel& level) {
  json root = {{"width", level.width}, {"height", level.height}};
  // Set to an array up front so that a level with no buses writes [] instead of null, which
  // ReadArray would refuse. The same holds for obstacles below.
  root["buses"] = json::array();
  for (const JamBus& bus : level.buses) {
    root["buses"].push_back({{"x", bus.cell.x},
                             {"y", bus.cell.y},
                             {"length", bus.length},
                             {"Horizontal", bus.Horizontal},
                             {"right", bus.right},
                             {"up", bus.up}});
  }
  root["obstacles"] = json::array();
  for (const Cell& c : level.obstacles) root["obstacles"].push_back({{"x", c.x}, {"y", c.y}});
  return root.dump(1);
}

std::vector<std::string> ValidateJamLevel(const JamLevel& level) {
  std::vector<std::string> faults;
  // Checked first, and alone on failure, because the ownership grid below is sized by width *
  // height. The bound of 60 also keeps each position inside an int8_t and apart from kGone.
  if (level.width < 2 || level.height < 2 || level.width > 60 || level.height > 60) {
    faults.push_back("the lot must be 2..60 cells wide and high");
    return faults;
  }
  if (level.buses.size() > 40) {
    faults.push_back("at most 40 buses");
    return faults;
  }
  std::vector<int> owner(static_cast<size_t>(level.width * level.height), -1);
  // Marks a cell as used and reports it when it is outside or already used. An overlap still
  // overwrites the owner, and checking goes on so that later faults are listed too.
  auto claim = [&](const Cell& c, int who, const std::string& what) {
    if (!Inside(level, c)) {
      faults.push_back(fmt::format("{} lies outside the lot at ({}, {})", what, c.x, c.y));
      return;
    }
    int& slot = owner[static_cast<size_t>(c.y * level.width + c.x)];
    if (slot != -1) faults.push_back(fmt::format("{} overlaps at ({}, {})", what, c.x, c.y));
    slot = who;
  };
  for (size_t i = 0; i < level.buses.size(); ++i) {
    const JamBus& bus = level.buses[i];
    // Must come before BusCells, which walks as many cells as the length says.
    if (bus.length < 1 || bus.length > 6) {
      faults.push_back(fmt::format("buses[{}]: length 1..6, got {}", i, bus.length));
      continue;
    }
    // Its first cell inside the lot keeps every cell it covers within a few cells of it.
    if (!Inside(level, bus.cell)) {
      faults.push_back(
          fmt::format("buses[{}] lies outside the lot at ({}, {})", i, bus.cell.x, bus.cell.y));
      continue;
    }
    for (const Cell& c : BusCells(bus, bus.Horizontal ? bus.cell.x : bus.cell.y))
      claim(c, static_cast<int>(i), fmt::format("buses[{}]", i));
  }
  for (size_t i = 0; i < level.obstacles.size(); ++i) {
    // The owner is only ever compared with -1, so 1000 merely has to differ from that; it also
    // stays clear of the bus indices, which end at 39.
    claim(level.obstacles[i], 1000, fmt::format("obstacles[{}]", i));
  }
  return faults;
}

JamState::JamState(const JamLevel& level) {
  for (const JamBus& bus : level.buses) {
    positions_.push_back(static_cast<int8_t>(bus.Horizontal ? bus.cell.x : bus.cell.y));
  }
}

// A level without buses counts as cleared from the start.
bool JamState::Cleared() const {
  for (int8_t p : positions_) {
    if (p != kGone) return false;
  }
  return true;
}

// Overwrites the first width * height cells, so the buffer must hold at least that many. A bus
// that has left marks nothing, which opens its cells to the others.
void FillOccupancy(const JamLevel& level, const int8_t* positions, int16_t* occupancy) {
  std::fill_n(occupancy, level.width * level.height, JamState::kFree);
  for (const Cell& o : level.obstacles) occupancy[o.y * level.width + o.x] = JamState::kObstacle;
  for (size_t i = 0; i < level.buses.size(); ++i) {
    if (positions[i] == JamState::kGone) continue;
    for (const Cell& c : BusCells(level.buses[i], positions[i])) {
      occupancy[c.y * level.width + c.x] = static_cast<int16_t>(i);
    }
  }
}

// Moves one cell at a time until something stops the bus. On a lot 6 wide, a horizontal bus of
// length 2 at position 1 with step +1 tests x = 3 and 4, moving to 3; an obstacle at x = 5 stops
// it there. Without one it goes on to 4, then finds x = 6 outside and returns kGone.
int8_t SlideBus(const JamLevel& level, const int16_t* occupancy, int bus_index, int8_t position,
                int dir) {
  if (position == JamState::kGone) return position;
  const JamBus& bus = level.buses[static_cast<size_t>(bus_index)];
  const int step = AxisStep(bus, dir);
  for (;;) {
    // The cell just beyond the bus's leading end.
    const int lead = step > 0 ? position + bus.length : position - 1;
    const Cell next = bus.Horizontal ? Cell{lead, bus.cell.y} : Cell{bus.cell.x, lead};
    // Reached the border: it drives off along its exit route.
    if (!Inside(level, next)) return JamState::kGone;
    const int16_t taken = occupancy[next.y * level.width + next.x];
    // The grid is not updated during the slide, so cells bearing the bus's own index are treated
    // as free.
    if (taken != JamState::kFree && taken != bus_index) return position;
    position = static_cast<int8_t>(position + step);
  }
}

std::vector<int16_t> JamState::Occupancy(const JamLevel& level) const {
  std::vector<int16_t> grid(static_cast<size_t>(level.width * level.height));
  FillOccupancy(level, positions_.data(), grid.data());
  return grid;
}

bool JamState::Apply(const JamLevel& level, const JamMove& move) {
  return Apply(level, move, Occupancy(level));
}

// `occupancy` must describe the board before this move. After a true result it is out of date and
// has to be rebuilt before the next swipe on this state.
bool JamState::Apply(const JamLevel& level, const JamMove& move,
                     const std::vector<int16_t>& occupancy) {
  int8_t& position = positions_[static_cast<size_t>(move.bus)];
  const int8_t moved = SlideBus(level, occupancy.data(), move.bus, position, move.dir);
  if (moved == position) return false;
  position = moved;
  return true;
}

}  // namespace jam
