#pragma once

#include <limits>
#include <string>

#include "platform/prefs/PreferenceStore.h"

// Every key the game keeps in the preference store, with the value its reads use when the key
// was never written. Code names a key only through these constants.
namespace prefs {

struct IntKey {
  const char* name;
  int absent;
};
struct FloatKey {
  const char* name;
  float absent;
};
struct StringKey {
  const char* name;
  const char* absent;
};

// Selection: written by the menu, read by the scene it loads.
inline constexpr IntKey SelectedMode{"SelectedMode", 0};  // a GameMode, 0 before the first choice
inline constexpr IntKey SelectedLevel{"SelectedLevel", 0};
inline constexpr IntKey SelectedBus{"SelectedBus", 0};
inline constexpr IntKey SelectedBusTry{"SelectedBusTry", 0};

// Level progress: the highest unlocked level index of a mode, 0..14.
inline constexpr IntKey UnlockLevelPickDrop{"UnlockLevelPickDrop", 0};
inline constexpr IntKey UnlockLevelParking{"UnlockLevelParking", 0};
inline constexpr IntKey UnlockLevelHighway{"UnlockLevelHighway", 0};
inline constexpr IntKey UnlockLevelOffroad{"UnlockLevelOffroad", 0};
inline constexpr int kLastUnlockableLevel = 14;

// Coins and buses.
inline constexpr IntKey Coins{"Coins", 0};
inline constexpr IntKey Coin{"Coin", 0};  // the fun mode's separate count
inline constexpr IntKey Price{"Price", 0};
inline constexpr int kBusCount = 7;

// Rewarded videos and offers.
inline constexpr IntKey RewardNumber{"RewardNumber", 0};
inline constexpr IntKey RewardedMode{"RewardedMode", 0};
inline constexpr IntKey LvlAdCounter{"LvlAdCounter", 0};
inline constexpr IntKey BusAdCounter{"BusAdCounter", 0};
inline constexpr IntKey HighwayAdCounter{"HighwayAdCounter", 0};
inline constexpr IntKey ParkingAdCounter{"ParkingAdCounter", 0};
inline constexpr IntKey MultiPlayerAdCounter{"MultiPlayerAdCounter", 0};
inline constexpr IntKey CityFreeAdCounter{"CityFreeAdCounter", 0};
inline constexpr IntKey UnlockLargePackAdCounter{"UnlockLargePackAdCounter", 0};
inline constexpr IntKey UnlockFullGameAdCounter{"UnlockFullGameAdCounter", 0};
inline constexpr IntKey SpecialOfferAdCounter{"SpecialOfferAdCounter", 0};
inline constexpr IntKey RemoveAdsAdCounter{"RemoveAdsAdCounter", 0};
inline constexpr IntKey UnlockAllLevelsAdCounter{"UnlockAllLevelsAdCounter", 0};
inline constexpr IntKey adsRemoved{"adsRemoved", 0};

// Ad suppression flags; only the ad formats read them.
inline constexpr IntKey removeads{"removeads", 0};
inline constexpr IntKey AdsRemoved{"AdsRemoved", 0};

// Player profile and settings.
inline constexpr IntKey FirstLaunch{"FirstLaunch", 1};
inline constexpr IntKey Character{"Character", 0};
inline constexpr StringKey PlayerName{"PlayerName", ""};
// Characters of a name shown when the name field gives no limit of its own.
inline constexpr int kPlayerNameCharacters = 16;
inline constexpr IntKey Controls{"Controls", 0};
inline constexpr FloatKey SFXVolume{"SFXVolume", 1.0f};
inline constexpr FloatKey MusicVolume{"MusicVolume", 1.0f};

// Per-level and per-launch flags.
inline constexpr IntKey SecondStop{"SecondStop", 0};
inline constexpr IntKey ShowFirstInter{"ShowFirstInter", 0};

// Mini-games.
inline constexpr IntKey Level{"Level", 0};    // parking-jam level index
inline constexpr IntKey Levels{"Levels", 7};  // build index the overload loader opens
inline constexpr IntKey Rewarded{"Rewarded", 0};

// The modes whose finished levels are recorded as "Level" + N + "Finished" + suffix.
enum class FinishedFamily { PickDrop, Parking, Highway };
// "Level3FinishedParking": N in decimal without leading zeros. Read as an int, absent 0.
std::string LevelFinishedKey(int level, FinishedFamily family);
// "Bus0".."Bus6": ownership of a bus, 1 owned. Read as an int, absent 0.
std::string BusKey(int bus_index);

inline int Read(const engine::PreferenceStore& store, IntKey key) {
  return store.GetInt(key.name, key.absent);
}
inline float Read(const engine::PreferenceStore& store, FloatKey key) {
  return store.GetFloat(key.name, key.absent);
}
inline std::string Read(const engine::PreferenceStore& store, StringKey key) {
  return store.GetString(key.name, key.absent);
}
inline void Write(engine::PreferenceStore& store, IntKey key, int value) {
  store.SetInt(key.name, value);
}
inline void Write(engine::PreferenceStore& store, FloatKey key, float value) {
  store.SetFloat(key.name, value);
}
inline void Write(engine::PreferenceStore& store, StringKey key, const std::string& value) {
  store.SetString(key.name, value);
}
// `value` + `delta`, held at the ends of int's range instead of wrapping round.
inline int SaturatingAdd(int value, int delta) {
  int sum = 0;
  if (!__builtin_add_overflow(value, delta, &sum)) return sum;
  return delta > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
// Counters are read, raised and written back on the store itself; returns the new value. A
// balance at the top of the range stays there.
inline int Add(engine::PreferenceStore& store, IntKey key, int delta) {
  const int value = SaturatingAdd(Read(store, key), delta);
  Write(store, key, value);
  return value;
}

}  // namespace prefs
