/*
 * Reads and writes the unlocks as integers in the preference store. Each check looks for exactly
 * the value its matching grant writes, over the same keys, so a grant makes its check true at
 * once.
 */
#include "menu/rewards/RewardUnlocks.h"

#include "ads/AdFacade.h"
#include "core/PrefKeys.h"

namespace rewards {
namespace {

// Shared by the check and the grant; a key added here is covered by both.
constexpr prefs::IntKey kRewardedLevelKeys[] = {
    prefs::UnlockLevelParking, prefs::UnlockLevelPickDrop, prefs::UnlockLevelHighway};

}  // namespace

bool AllLevelsUnlocked(const engine::PreferenceStore& store) {
  for (prefs::IntKey key : kRewardedLevelKeys) {
    if (prefs::Read(store, key) != prefs::kLastUnlockableLevel) return false;
  }
  return true;
}

void UnlockAllLevels(engine::PreferenceStore& store) {
  for (prefs::IntKey key : kRewardedLevelKeys) {
    prefs::Write(store, key, prefs::kLastUnlockableLevel);
  }
}

bool AllBusesOwned(const engine::PreferenceStore& store) {
  for (int bus = 1; bus < prefs::kBusCount; ++bus) {
    // A bus that was never stored reads as 0 and so counts as not owned.
    if (store.GetInt(prefs::BusKey(bus), 0) != 1) return false;
  }
  return true;
}

void UnlockAllBuses(engine::PreferenceStore& store) {
  for (int bus = 1; bus < prefs::kBusCount; ++bus) store.SetInt(prefs::BusKey(bus), 1);
}

void RemoveAds(engine::PreferenceStore& store) {
  // Hiding deals with the banners now; the stored flag is what the offer checks read afterwards.
  Ads().HideRectBanner();
  Ads().HideBanner();
  prefs::Write(store, prefs::adsRemoved, 1);
}

bool AdsRemovedFlag(const engine::PreferenceStore& store) {
  return prefs::Read(store, prefs::adsRemoved) == 1;
}

bool LevelVideoDone(const engine::PreferenceStore& store) {
  return prefs::Read(store, prefs::LvlAdCounter) == kUnlockVideoTarget;
}

bool BusVideoDone(const engine::PreferenceStore& store) {
  return prefs::Read(store, prefs::BusAdCounter) == kUnlockVideoTarget;
}

}  // namespace rewards
