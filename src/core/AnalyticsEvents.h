#pragma once

#include <string>

// Analytics event names. A name ending in '_' or "lvlnum" is followed by a level number in
// decimal; LevelEvent writes that form.
namespace events {

inline constexpr const char* CityLevel = "city_lvlnum";
inline constexpr const char* ParkingLevel = "parking_lvlnum";
inline constexpr const char* HighwayLevel = "highway_lvlnum";
inline constexpr const char* CityFreeMode = "cityfreemode";
inline constexpr const char* OffroadLevel = "offroad_lvlnum";
inline constexpr const char* OffroadFreeMode = "offroadfreemode";
inline constexpr const char* FunMode = "funmode";
inline constexpr const char* FunModeLevel = "funmode_lvlnum";
inline constexpr const char* LoadPassengerLevelComplete = "load_passenger_level_complete_";
inline constexpr const char* ParkingJamLevelComplete = "parking_jam_level_complete_";

inline std::string LevelEvent(const char* prefix, int level) {
  return prefix + std::to_string(level);
}

}  // namespace events
