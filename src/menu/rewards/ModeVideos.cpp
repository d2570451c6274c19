/*
 * Counts earned videos per mode in the preference store and tells the display the count and
 * whether the mode's button goes away. The mode index is checked before it reaches the table.
 */
#include "menu/rewards/ModeVideos.h"

namespace rewards {
namespace {

bool ValidMode(int mode) { return mode >= 0 && mode < kModeVideoCount; }

}  // namespace

void GrantModeVideo(engine::PreferenceStore& store, RewardDisplay& display) {
  const int mode = prefs::Read(store, prefs::RewardedMode);
  if (!ValidMode(mode)) return;
  const int count = prefs::Add(store, kModeVideos[static_cast<size_t>(mode)].counter, 1);
  display.SetModeVideo(mode, count, count >= kModeVideoTarget);
}

bool ModeVideoButtonHidden(const engine::PreferenceStore& store, int mode) {
  if (!ValidMode(mode)) return false;
  const ModeVideo& video = kModeVideos[static_cast<size_t>(mode)];
  // Either condition is enough: Parking with no videos watched is still hidden at offroad progress
  // 5, while Highway at 5 needs its two videos.
  return prefs::Read(store, video.counter) >= kModeVideoTarget ||
         prefs::Read(store, prefs::UnlockLevelOffroad) >= video.offroad_unlock;
}

void RefreshModeVideos(const engine::PreferenceStore& store, RewardDisplay& display) {
  for (int mode = 0; mode < kModeVideoCount; ++mode) {
    const int count = prefs::Read(store, kModeVideos[static_cast<size_t>(mode)].counter);
    display.SetModeVideo(mode, count, ModeVideoButtonHidden(store, mode));
  }
}

}  // namespace rewards
