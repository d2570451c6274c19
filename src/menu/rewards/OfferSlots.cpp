/*
 * Counts earned videos per offer and, when a count lands on its target, writes the unlock and
 * closes the slots that leaves with nothing to offer. An earned video enters through
 * OfferSlotProgress, which raises the stored counter, shows it and hands over to GrantSlot at the
 * target. ShowOfferSlots rebuilds the menu later from the stored unlocks, not from the counters,
 * so an unlock gained another way closes its slot too. All lasting state is in the preference
 * store; the display is told what to show.
 */
#include "menu/rewards/OfferSlots.h"

#include "core/CoinAmounts.h"
#include "menu/rewards/RewardUnlocks.h"

namespace rewards {
namespace {

// The full game contains the levels, the buses and the ad removal, so their three slots close with
// it. The large pack stays open because coins can be earned again.
void GrantFullGame(engine::PreferenceStore& store, RewardDisplay& display) {
  display.CloseOfferSlot(kUnlockFullGameSlot);
  display.CloseOfferSlot(kUnlockAllLevelsSlot);
  UnlockAllLevels(store);
  display.CloseOfferSlot(kSpecialOfferSlot);
  UnlockAllBuses(store);
  display.CloseOfferSlot(kRemoveAdsSlot);
  RemoveAds(store);
}

void GrantAllLevels(engine::PreferenceStore& store, RewardDisplay& display) {
  display.CloseOfferSlot(kUnlockAllLevelsSlot);
  UnlockAllLevels(store);
  // The levels were written just above, so buses and ads are the two parts of the full game left
  // to check.
  if (AllBusesOwned(store) && AdsRemovedFlag(store)) display.CloseOfferSlot(kUnlockFullGameSlot);
}

void GrantRemoveAds(engine::PreferenceStore& store, RewardDisplay& display) {
  display.CloseOfferSlot(kRemoveAdsSlot);
  RemoveAds(store);
  // The special offer is buses plus ad removal; with the ads flag just stored, owning the buses
  // completes it.
  if (AllBusesOwned(store)) display.CloseOfferSlot(kSpecialOfferSlot);
  if (AllBusesOwned(store) && AllLevelsUnlocked(store)) {
    display.CloseOfferSlot(kUnlockFullGameSlot);
  }
}

void GrantLargePack(engine::PreferenceStore& store, RewardDisplay& display) {
  // Back to zero so that the count can reach the target again: the eighth video pays out, and the
  // next one shows "1/8".
  prefs::Write(store, kOfferSlots[kUnlockLargePackSlot].counter, 0);
  display.SetOfferProgress(kUnlockLargePackSlot, kLargePackRestartText);
  // Coins are added before the label is refreshed, since the label is rewritten from the stored
  // amount.
  prefs::Add(store, prefs::Coins, coin_amounts::kLargePackCoins);
  display.UpdateCoinsText();
}

void GrantSpecialOffer(engine::PreferenceStore& store, RewardDisplay& display) {
  display.CloseOfferSlot(kSpecialOfferSlot);
  UnlockAllBuses(store);
  display.CloseOfferSlot(kRemoveAdsSlot);
  RemoveAds(store);
  if (AllLevelsUnlocked(store)) display.CloseOfferSlot(kUnlockFullGameSlot);
}

void GrantSlot(engine::PreferenceStore& store, int slot, RewardDisplay& display) {
  switch (slot) {
    case kUnlockFullGameSlot:
      return GrantFullGame(store, display);
    case kUnlockAllLevelsSlot:
      return GrantAllLevels(store, display);
    case kRemoveAdsSlot:
      return GrantRemoveAds(store, display);
    case kUnlockLargePackSlot:
      return GrantLargePack(store, display);
    case kSpecialOfferSlot:
      return GrantSpecialOffer(store, display);
    default:
      return;
  }
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kOfferSlotCount; }

}  // namespace

std::string OfferProgressText(int slot, int count) {
  // An index outside the table has no suffix to read, so 7 comes back as plain "7" instead of,
  // say, "7/15".
  if (!ValidSlot(slot)) return std::to_string(count);
  return std::to_string(count) + kOfferSlots[static_cast<size_t>(slot)].suffix;
}

void OfferSlotProgress(engine::PreferenceStore& store, int slot, RewardDisplay& display) {
  if (!ValidSlot(slot)) return;
  const OfferSlot& offer = kOfferSlots[static_cast<size_t>(slot)];
  const int count = prefs::Add(store, offer.counter, 1);
  display.SetOfferProgress(slot, OfferProgressText(slot, count));
  // Equality makes the grant happen once: slot 0 grants at 15, while a count of 16 would change
  // the text and nothing else.
  if (count == offer.target) GrantSlot(store, slot, display);
}

std::vector<int> OfferSlotsClosedOnOpen(const engine::PreferenceStore& store) {
  const bool levels = AllLevelsUnlocked(store);
  const bool buses = AllBusesOwned(store);
  const bool ads = AdsRemovedFlag(store);
  std::vector<int> closed;
  if (levels) closed.push_back(kUnlockAllLevelsSlot);
  if (ads) closed.push_back(kRemoveAdsSlot);
  if (buses && ads) closed.push_back(kSpecialOfferSlot);
  if (buses && levels && ads) closed.push_back(kUnlockFullGameSlot);
  return closed;
}

std::vector<std::pair<int, std::string>> OfferProgressTexts(const engine::PreferenceStore& store) {
  std::vector<std::pair<int, std::string>> texts;
  for (int slot : {kUnlockLargePackSlot, kUnlockFullGameSlot, kSpecialOfferSlot, kRemoveAdsSlot,
                   kUnlockAllLevelsSlot}) {
    const int count = prefs::Read(store, kOfferSlots[static_cast<size_t>(slot)].counter);
    texts.emplace_back(slot, OfferProgressText(slot, count));
  }
  return texts;
}

void ShowOfferSlots(const engine::PreferenceStore& store, RewardDisplay& display) {
  for (int slot : OfferSlotsClosedOnOpen(store)) display.CloseOfferSlot(slot);
  for (const auto& [slot, text] : OfferProgressTexts(store)) display.SetOfferProgress(slot, text);
}

}  // namespace rewards
