// The offer menu with its five video-offer slots, the coin videos, and the level and bus video
// counters: the buttons that ask for the videos and what the reward dispatch shows of them.
#include <string>

#include "ads/AdFacade.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "menu/UIManager.h"
#include "menu/rewards/OfferSlots.h"
#include "menu/rewards/RewardDispatch.h"
#include "menu/rewards/RewardUnlocks.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// Entry `slot` of one of the three slot lists, or null when the scene authored fewer.
const engine::ObjectRef* SlotEntry(const std::vector<engine::ObjectRef>& list, int slot) {
  if (slot < 0 || slot >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(slot)];
}

}  // namespace

// --- Opening and closing ----------------------------------------------------------------

void UIManager::OpenOfferMenuFrom(const char* screen) {
  lastScreen = screen;
  StoreButton();
}

void UIManager::AddCoinsButton() { OpenOfferMenuFrom("mainMenu"); }
void UIManager::UnlockFullGameModesButton() { OpenOfferMenuFrom("modesMenu"); }
void UIManager::UnlockFullGameCityButton() { OpenOfferMenuFrom("cityMenu"); }
void UIManager::UnlockAllLevelsLevelsButton() { OpenOfferMenuFrom("levelsMenu"); }

// The slots' look is rebuilt from the store on every opening, never remembered.
void UIManager::StoreButton() {
  rewards::ShowOfferSlots(*services().prefs, *this);
  scene::OpenPanel(*this, storeMenu);
  if (lastScreen == "mainMenu") {
    for (const engine::ObjectRef* panel :
         {&mainMenu, &garageMenu, &modesMenu, &levelsMenu, &settingsMenu, &exitMenu}) {
      scene::ClosePanel(*this, *panel);
    }
  } else if (lastScreen == "modesMenu") {
    scene::ClosePanel(*this, modesMenu);
  } else if (lastScreen == "levelsMenu") {
    scene::ClosePanel(*this, levelsMenu);
  } else if (lastScreen == "unlockEverythingMenu") {
    scene::ClosePanel(*this, unlockEverythingMenu);
  }  // any other screen stays under the offer menu
  Click();
}

void UIManager::StoreMenuBackButton() {
  if (lastScreen == "mainMenu" || lastScreen == "unlockEverythingMenu") {
    scene::OpenPanel(*this, mainMenu);  // the offer screen is not shown a second time
  } else if (lastScreen == "modesMenu") {
    scene::OpenPanel(*this, modesMenu);
  } else if (lastScreen == "levelsMenu") {
    scene::OpenPanel(*this, levelsMenu);
    RefreshLevelButtons();  // an offer may have unlocked them meanwhile
  }
  scene::ClosePanel(*this, storeMenu);
  Click();
  Ads().ShowVideo_Interstitial();
}

// --- Video requests -----------------------------------------------------------------------

void UIManager::RequestOffer(int reward_number) {
  Click();
  rewards::RequestOfferVideo(*services().prefs, *services().device, reward_number);
}

void UIManager::UnlockFullGame() { RequestOffer(rewards::kUnlockFullGame); }
void UIManager::RemoveAds() { RequestOffer(rewards::kRemoveAds); }
void UIManager::UnlockAllLevels() { RequestOffer(rewards::kUnlockAllLevels); }
void UIManager::WatchVideoButton() { RequestOffer(rewards::kWatchVideo); }
void UIManager::UnlockLargePack() { RequestOffer(rewards::kUnlockLargePack); }
void UIManager::UnlockSpecialOffer() { RequestOffer(rewards::kUnlockSpecialOffer); }
void UIManager::Watch500VideoButton() { RequestOffer(rewards::kWatch500Video); }

void UIManager::LevelsRewarded() {
  rewards::RequestRewardedVideo(*services().prefs, rewards::kLevelsRewarded);
}
void UIManager::BussesRewarded() {
  rewards::RequestRewardedVideo(*services().prefs, rewards::kBussesRewarded);
}

// --- What the dispatch shows --------------------------------------------------------------

void UIManager::SetOfferProgress(int slot, const std::string& text) {
  const engine::ObjectRef* entry = SlotEntry(storeMenuAdCounters, slot);
  engine::GameObject* counter = entry ? Resolve(*entry) : nullptr;
  if (auto* label = counter ? counter->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void UIManager::CloseOfferSlot(int slot) {
  if (const engine::ObjectRef* badge = SlotEntry(storeMenuAdIndicators, slot))
    scene::Show(*this, *badge, false);
  if (const engine::ObjectRef* counter = SlotEntry(storeMenuAdCounters, slot)) {
    scene::Show(*this, *counter, false);
  }
  const engine::ObjectRef* entry = SlotEntry(storeMenuButtons, slot);
  engine::GameObject* object = entry ? Resolve(*entry) : nullptr;
  if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) {
    button->interactable = false;
  }
}

void UIManager::SetLevelVideoCount(int count, bool unlocked) {
  scene::SetText(*this, LvlAdCounter, std::to_string(count));
  if (!unlocked) return;
  scene::Show(*this, LvlAdBtn, false);
  scene::OpenPanel(*this, LvlUnlockPanel);
  RefreshLevelButtons();
}

void UIManager::SetBusVideoCount(int count, bool unlocked) {
  scene::SetText(*this, BusAdcounter, std::to_string(count));
  if (!unlocked) return;
  scene::Show(*this, BusAdBtn, false);
  scene::OpenPanel(*this, BusUnlockPanel);
  scene::Show(*this, BuyBtn, false);
  scene::Show(*this, garageNextButton, true);
}

// At menu start: the counts so far, and the buttons stay away once their unlock was earned.
void UIManager::ShowVideoCounters() {
  const engine::PreferenceStore& store = *services().prefs;
  scene::SetText(*this, LvlAdCounter, std::to_string(prefs::Read(store, prefs::LvlAdCounter)));
  if (rewards::LevelVideoDone(store)) scene::Show(*this, LvlAdBtn, false);
  scene::SetText(*this, BusAdcounter, std::to_string(prefs::Read(store, prefs::BusAdCounter)));
  if (rewards::BusVideoDone(store)) scene::Show(*this, BusAdBtn, false);
}
