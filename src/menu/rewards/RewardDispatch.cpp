/*
 * Turns the reward number kept in the store into store writes and display steps. A button stores
 * its number and asks for the video; once that is earned, the world overload of GrantReward reads
 * the number back, gathers the scene's displays into one and runs the switch. A single key carries
 * the pending reward, so the latest request decides what is granted.
 */
#include "menu/rewards/RewardDispatch.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "ads/AdsManager.h"
#include "core/CoinAmounts.h"
#include "core/PrefKeys.h"
#include "menu/rewards/ModeVideos.h"
#include "menu/rewards/OfferSlots.h"
#include "menu/rewards/RewardUnlocks.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace rewards {
namespace {

// A null label means the coins are stored without refreshing the text.
void AddCoins(engine::PreferenceStore& store, int coins, RewardDisplay* label) {
  prefs::Add(store, prefs::Coins, coins);
  if (label) label->UpdateCoinsText();
}

void LevelsVideo(engine::PreferenceStore& store, RewardDisplay& display) {
  const int count = prefs::Add(store, prefs::LvlAdCounter, 1);
  // True on the video that reaches the target and no other: the fourth passes (4, false), the
  // fifth unlocks and passes (5, true).
  const bool unlocked = count == kUnlockVideoTarget;
  if (unlocked) UnlockAllLevels(store);
  display.SetLevelVideoCount(count, unlocked);
}

void BussesVideo(engine::PreferenceStore& store, RewardDisplay& display) {
  const int count = prefs::Add(store, prefs::BusAdCounter, 1);
  const bool unlocked = count == kUnlockVideoTarget;
  if (unlocked) UnlockAllBuses(store);
  display.SetBusVideoCount(count, unlocked);
}

void EnoughCoinVideo(engine::PreferenceStore& store, RewardDisplay& display) {
  AddCoins(store, coin_amounts::kVideoCoins, nullptr);  // the coin label is left as it was
  display.HideEnoughCoinPanel();
}

std::vector<RewardDisplay*> DisplaysIn(const engine::World& world) {
  std::vector<RewardDisplay*> displays;
  for (engine::Component* component : world.AllComponents()) {
    // The cast goes across from Component to RewardDisplay, so it finds classes that inherit both,
    // such as UiRewardedVideos, and gives null for the rest.
    if (auto* display = dynamic_cast<RewardDisplay*>(component)) displays.push_back(display);
  }
  return displays;
}

}  // namespace

void GrantReward(engine::PreferenceStore& store, int reward_number, RewardDisplay& display) {
  switch (reward_number) {
    case kCoinsVideo:
      return AddCoins(store, coin_amounts::kVideoCoins, nullptr);
    case kUnlockFullGame:
      return OfferSlotProgress(store, kUnlockFullGameSlot, display);
    case kRemoveAds:
      return OfferSlotProgress(store, kRemoveAdsSlot, display);
    case kUnlockAllLevels:
      return OfferSlotProgress(store, kUnlockAllLevelsSlot, display);
    case kWatchVideo:
      return AddCoins(store, coin_amounts::kSmallVideoCoins, &display);
    case kUnlockLargePack:
      return OfferSlotProgress(store, kUnlockLargePackSlot, display);
    case kUnlockSpecialOffer:
      return OfferSlotProgress(store, kSpecialOfferSlot, display);
    case kWatch500Video:
      // The same amount as kCoinsVideo, but here the coin label is refreshed as well.
      return AddCoins(store, coin_amounts::kVideoCoins, &display);
    case kCityWatch500Video:
      return AddCoins(store, coin_amounts::kVideoCoins, nullptr);  // the HUD label stays
    case kLevelsRewarded:
      return LevelsVideo(store, display);
    case kBussesRewarded:
      return BussesVideo(store, display);
    case kTryBus:
      return display.StartBusTrial();
    case kEnoughCoinVideo:
      return EnoughCoinVideo(store, display);
    case kModesRewarded:
      // The mode is not part of the reward number; it was stored under its own key by
      // RequestModeVideo.
      return GrantModeVideo(store, display);
    case kOffroadRefuel:
      return display.RefuelBus(kRefuelAmount);
    case kOffroadToll:
      return display.OpenToll();
    default:
      engine::log::Warn(fmt::format(
          "rewards: \"RewardNumber\" is {}, expected 0..15; nothing granted", reward_number));
      return;
  }
}

void GrantReward(engine::World& world) {
  engine::PreferenceStore* store = world.services().prefs;
  if (!store) return;
  // Collected anew for each grant, so the raw pointers are not kept beyond this call. With no
  // display in the scene the list is empty and the store writes still happen.
  RewardDisplays displays(DisplaysIn(world));
  GrantReward(*store, prefs::Read(*store, prefs::RewardNumber), displays);
}

void RequestRewardedVideo(engine::PreferenceStore& store, int reward_number) {
  // Must come before the request, because the grant knows which reward was asked for by this value
  // alone.
  prefs::Write(store, prefs::RewardNumber, reward_number);
  Ads().ShowRewadedAd();
}

bool RequestOfferVideo(engine::PreferenceStore& store, const engine::Device& device,
                       int reward_number) {
  // Checked ahead of the write, so a press without a network leaves the previously stored number
  // as it was.
  if (!device.InternetReachable()) return false;
  RequestRewardedVideo(store, reward_number);
  return true;
}

void RequestModeVideo(engine::PreferenceStore& store, int mode) {
  // Both keys have to be in place before the video is asked for, so the mode goes in first.
  prefs::Write(store, prefs::RewardedMode, mode);
  RequestRewardedVideo(store, kModesRewarded);
}

}  // namespace rewards
