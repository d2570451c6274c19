#pragma once

#include <string>

// The integer stored under "SelectedMode".
enum class GameMode : int {
  Career = 1,
  Parking = 2,
  Offroad = 3,
  Multiplayer = 4,
  Highway = 5,
  FreeDrive = 6,
  OffroadFree = 7,
  FunMode = 8,
};

// The scene table: build indices and the names of the scenes loaded by name.
namespace scenes {
inline constexpr int kSplash = 0;
inline constexpr int kMenu = 1;
inline constexpr int kCity = 2;
inline constexpr int kOffroad = 3;
inline constexpr int kFun = 4;
inline constexpr int kFirstOverloadLevel = 7;
inline constexpr const char* kMenuName = "UI";
inline constexpr const char* kLevelLoader = "levelloader";
inline constexpr const char* kGameParking = "GameParking";
inline constexpr const char* kMenuParking = "MenuParking";
}  // namespace scenes

// The build index that serves a stored mode: the offroad scene for Offroad and OffroadFree, the
// fun scene for FunMode, the city scene for every other value (unknown ones included).
int SceneForMode(int selected_mode);
