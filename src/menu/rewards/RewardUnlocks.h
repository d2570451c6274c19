#pragma once

#include "platform/prefs/PreferenceStore.h"

// The unlocks the rewards grant, as preference-store reads and writes.
namespace rewards {

// Videos that unlock all levels ("LvlAdCounter") or all buses ("BusAdCounter").
inline constexpr int kUnlockVideoTarget = 5;

// "UnlockLevelPickDrop", "UnlockLevelParking" and "UnlockLevelHighway" all at 14. The offroad
// levels are never part of it.
bool AllLevelsUnlocked(const engine::PreferenceStore& store);
void UnlockAllLevels(engine::PreferenceStore& store);
// "Bus1".."Bus6" all 1 (bus 0 is owned from the first menu start).
bool AllBusesOwned(const engine::PreferenceStore& store);
void UnlockAllBuses(engine::PreferenceStore& store);
// Hides the rectangle and standard banners through the facade, if it exists, then stores 1
// under "adsRemoved". That flag only marks the offers as done; the ad formats never read it.
void RemoveAds(engine::PreferenceStore& store);
bool AdsRemovedFlag(const engine::PreferenceStore& store);

// The level and bus video buttons stay hidden once their counter reached the target.
bool LevelVideoDone(const engine::PreferenceStore& store);
bool BusVideoDone(const engine::PreferenceStore& store);

}  // namespace rewards
