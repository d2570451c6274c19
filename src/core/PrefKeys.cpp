/*
 * Builds the numbered preference keys, so level 3 with Parking gives "Level3FinishedParking".
 * Saved progress is found by these exact strings; numbers are not range-checked.
 */
#include "core/PrefKeys.h"

namespace prefs {

std::string LevelFinishedKey(int level, FinishedFamily family) {
  const char* suffix = family == FinishedFamily::PickDrop  ? "PickDrop"
                       : family == FinishedFamily::Parking ? "Parking"
                                                           : "Highway";
  return "Level" + std::to_string(level) + "Finished" + suffix;
}

std::string BusKey(int bus_index) { return "Bus" + std::to_string(bus_index); }

}  // namespace prefs
