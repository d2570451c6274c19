#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/PrefKeys.h"
#include "menu/rewards/RewardDisplay.h"
#include "platform/prefs/PreferenceStore.h"

// The offer menu's five video-offer slots: each counts earned videos toward its target and grants
// once when the count reaches it. Slot 3 (the large coin pack) starts over and never closes.
namespace rewards {

struct OfferSlot {
  const char* button;  // the UIManager operation that asks for its video
  int reward_number;   // what that operation stores under "RewardNumber"
  prefs::IntKey counter;
  int target;
  const char* suffix;  // the progress text is the count followed by this
};

inline constexpr int kUnlockFullGameSlot = 0;
inline constexpr int kUnlockAllLevelsSlot = 1;
inline constexpr int kRemoveAdsSlot = 2;
inline constexpr int kUnlockLargePackSlot = 3;
inline constexpr int kSpecialOfferSlot = 4;
inline constexpr int kOfferSlotCount = 5;

inline constexpr std::array<OfferSlot, kOfferSlotCount> kOfferSlots{{
    {"UnlockFullGame", 1, prefs::UnlockFullGameAdCounter, 15, "/15"},
    {"UnlockAllLevels", 3, prefs::UnlockAllLevelsAdCounter, 10, "/10"},
    {"RemoveAds", 2, prefs::RemoveAdsAdCounter, 10, "/10"},
    {"UnlockLargePack", 5, prefs::UnlockLargePackAdCounter, 8, "/8"},
    {"UnlockSpecialOffer", 6, prefs::SpecialOfferAdCounter, 10, "/10"},
}};

// Written when the large pack starts over; the authored text keeps its spaces.
inline constexpr const char* kLargePackRestartText = "0 / 8";

// "N/15", "N/10" or "N/8": the count right before the slash, no spaces.
std::string OfferProgressText(int slot, int count);

// One earned video for `slot` (0..4): raises its counter, shows the new count, and at the target
// grants and closes slots as the slot's offer says. Any other slot index does nothing.
void OfferSlotProgress(engine::PreferenceStore& store, int slot, RewardDisplay& display);

// Opening the offer menu: the slots already earned, closed again from the stored state, in the
// order they are closed.
std::vector<int> OfferSlotsClosedOnOpen(const engine::PreferenceStore& store);
// Opening the offer menu: every slot's progress text from its counter (slots 3, 0, 4, 2, 1).
std::vector<std::pair<int, std::string>> OfferProgressTexts(const engine::PreferenceStore& store);
// Both of the above onto the offer menu, closes first: the first five steps of opening it.
void ShowOfferSlots(const engine::PreferenceStore& store, RewardDisplay& display);

}  // namespace rewards
