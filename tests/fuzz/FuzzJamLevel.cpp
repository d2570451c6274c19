// The parking-jam level reader on any text: a level that passes is safe to play (every bus
// inside the lot), and an error names the file; never a crash, a hang or a report.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "minigames/parkingjam/JamBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto result = jam::ParseJamLevel(text, "fuzz.json");
  if (const auto* error = std::get_if<std::string>(&result)) {
    if (error->rfind("fuzz.json", 0) != 0) std::abort();
    return 0;
  }
  // What the reader lets through, the rule must be able to play.
  const jam::JamLevel& level = std::get<jam::JamLevel>(result);
  jam::JamState state(level);
  const std::vector<int16_t> occupancy = state.Occupancy(level);
  for (size_t bus = 0; bus < level.buses.size(); ++bus) {
    for (int dir : {1, -1}) {
      jam::JamState moved = state;
      moved.Apply(level, {static_cast<int>(bus), dir}, occupancy);
    }
  }
  return 0;
}
