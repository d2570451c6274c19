#pragma once

#include <array>

#include "core/PrefKeys.h"
#include "menu/rewards/RewardDisplay.h"
#include "platform/prefs/PreferenceStore.h"

// The modes menu's video buttons: two videos unlock a mode, and so does enough offroad progress.
// A mode counts as unlocked once its video button is hidden.
namespace rewards {

struct ModeVideo {
  const char* mode;  // for the log and the console
  prefs::IntKey counter;
  int offroad_unlock;  // "UnlockLevelOffroad" at or above this unlocks the mode as well
};

// Indexed by "RewardedMode": 0 Highway, 1 Parking, 2 Multiplayer, 3 FreeDrive.
inline constexpr int kModeVideoCount = 4;
inline constexpr std::array<ModeVideo, kModeVideoCount> kModeVideos{{
    {"Highway", prefs::HighwayAdCounter, 6},
    {"Parking", prefs::ParkingAdCounter, 5},
    {"Multiplayer", prefs::MultiPlayerAdCounter, 4},
    {"FreeDrive", prefs::CityFreeAdCounter, 3},
}};
inline constexpr int kModeVideoTarget = 2;

// One earned mode video for the mode stored under "RewardedMode"; any value outside 0..3
// grants nothing.
void GrantModeVideo(engine::PreferenceStore& store, RewardDisplay& display);

// The refresh when the menu starts and on every garage visit: each mode's count, and whether its
// video button is hidden (two videos, or the offroad progress).
void RefreshModeVideos(const engine::PreferenceStore& store, RewardDisplay& display);
bool ModeVideoButtonHidden(const engine::PreferenceStore& store, int mode);

}  // namespace rewards
