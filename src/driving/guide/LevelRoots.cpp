/*
 * Maps a mode and level to a root object's path; the level counts only in the three levelled
 * modes, and a mode without its own case gets the free drive's root.
 */
#include "driving/guide/LevelRoots.h"

#include <fmt/format.h>

std::string CityLevelRoot(GameMode mode, int level) {
  switch (mode) {
    case GameMode::Career:
      return fmt::format("PickDropLevels/Level {}", level);
    case GameMode::Highway:
      return fmt::format("HighwayLevels/Level {}", level);
    case GameMode::Parking:
      return fmt::format("ParkingLevels/Level {}", level);
    case GameMode::Multiplayer:
      return "MultiplayerMode";
    default:
      return "FreeDriveMode";
  }
}
