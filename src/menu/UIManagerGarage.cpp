// The garage panel of the menu: browsing the seven buses, buying one with coins, confirming it.

#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "menu/BusCatalogue.h"
#include "menu/UIManager.h"
#include "menu/rewards/RewardDispatch.h"
#include "menu/rewards/UiRewardedVideos.h"
#include "platform/device/Device.h"
#include "platform/render/CameraOrbit.h"
#include "platform/render/CameraShake.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

constexpr int kPopupEvery = 3;  // every third press of "next" offers a video
// Value of a bus's ownership key once bought; 0 means not owned.
constexpr int kOwned = 1;

}  // namespace

// Bus 0's key is written before Locked and Rs read ownership; on a fresh store it would otherwise
// count as locked. Browse is not used here, so the menu opens without the shake, smoke and
// vibration.
void UIManager::GarageStart() {
  services().prefs->SetInt(prefs::BusKey(0), kOwned);  // bus 0 is everyone's
  ShowBus();
  specsFun();  // the bars of the bus on show from the first frame, not bus 0's
  Locked();
  Rs();
}

int UIManager::OwnershipOfShownBus() const {
  return services().prefs->GetInt(prefs::BusKey(busIndex), 0);
}

void UIManager::HideAllPLayers() {
  for (const auto& ref : Busses) scene::Show(*this, ref, false);
}

// Hides every model first, so at most one is on show. If the scene lists fewer models than the
// catalogue has buses, an index past the list shows none.
void UIManager::ShowBus() {
  HideAllPLayers();
  if (bus_catalogue::IsBus(busIndex) && busIndex < static_cast<int>(Busses.size())) {
    scene::Show(*this, Busses[static_cast<size_t>(busIndex)], true);
  }
}

void UIManager::Locked() {
  const int owned = OwnershipOfShownBus();
  // Any value other than 0 or 1 leaves the buttons and price label as they were.
  if (owned != 0 && owned != kOwned) return;
  const bool locked = owned == 0;
  if (engine::Text* price = Resolve(BusPrice)) price->SetEnabled(locked);
  scene::Show(*this, BuyBtn, locked);
  scene::Show(*this, BusTryBtn, locked);
  scene::Show(*this, garageNextButton, !locked);
}

// Passes the price through the store: for locked bus 2 it writes 4000 to Price and then shows what
// it reads back. An owned bus writes nothing, so the label's text keeps the last stored price, but
// the label is disabled.
void UIManager::Rs() {
  if (OwnershipOfShownBus() == kOwned) {
    if (engine::Text* price = Resolve(BusPrice)) price->SetEnabled(false);
  } else if (OwnershipOfShownBus() == 0 && busIndex > 0 && bus_catalogue::IsBus(busIndex)) {
    prefs::Write(*services().prefs, prefs::Price,
                 bus_catalogue::kPrice[static_cast<size_t>(busIndex)]);
  }
  scene::SetText(*this, BusPrice, std::to_string(prefs::Read(*services().prefs, prefs::Price)));
}

void UIManager::specsFun() {
  if (!bus_catalogue::IsBus(busIndex)) return;
  const auto& row = bus_catalogue::kSpecs[static_cast<size_t>(busIndex)];
  // Stops at the shorter of the two lists, so a scene with fewer than four bars is fine. Bus 3
  // fills them to 0.6, 0.7, 0.7 and 0.8.
  for (size_t i = 0; i < specs.size() && i < row.size(); ++i) {
    engine::GameObject* bar = Resolve(specs[i]);
    if (auto* image = bar ? bar->GetComponent<engine::UiImage>() : nullptr) {
      image->fillAmount = row[i];
    }
  }
}

void UIManager::GarageButton() {
  Click();
  if (UiRewardedVideos::instance) UiRewardedVideos::instance->CheckerToUnlock();
  scene::OpenPanel(*this, garageMenu);
  scene::ClosePanel(*this, mainMenu);
}

void UIManager::GarageMenuBackButton() {
  Click();
  scene::OpenPanel(*this, mainMenu);
  scene::ClosePanel(*this, garageMenu);
}

void UIManager::Next() {
  Click();
  ++clickCount;
  // Presses 3, 6, 9 and so on open the popup, and any other press hides it. Previous neither
  // counts nor touches it.
  if (clickCount % kPopupEvery == 0) {
    scene::OpenPanel(*this, popupRewarded);
  } else {
    scene::Show(*this, popupRewarded, false);
  }
  // Wraps from bus 6 to bus 0; Previous wraps the other way.
  busIndex = busIndex >= bus_catalogue::kBusCount - 1 ? 0 : busIndex + 1;
  Browse();
}

void UIManager::Previous() {
  Click();
  busIndex = busIndex <= 0 ? bus_catalogue::kBusCount - 1 : busIndex - 1;
  Browse();
}

// Shared by both directions and run after busIndex has changed, since each step here reads it.
void UIManager::Browse() {
  ShowBus();
  Locked();
  Rs();
  specsFun();
  engine::GameObject* marker = Resolve(BusPos);
  if (marker && busIndex < static_cast<int>(Busses.size())) {
    if (engine::GameObject* bus = Resolve(Busses[static_cast<size_t>(busIndex)])) {
      // Only the position is copied from the marker; the model keeps its own rotation.
      bus->transform().SetPosition(marker->transform().position());
    }
  }
  StartSequence(TruckCng());
}

// The orbit is off from the shake until 0.1 seconds later, so it does not steer the camera
// meanwhile. A missing camera, shake or smoke skips just its own step.
engine::Sequence UIManager::TruckCng() {
  co_await engine::Wait(0.5);
  engine::GameObject* camera = Resolve(MainCam);
  auto* orbit = camera ? camera->GetComponent<engine::CameraOrbit>() : nullptr;
  if (orbit) orbit->SetEnabled(false);
  if (auto* shake = camera ? camera->GetComponent<engine::CameraShake>() : nullptr) shake->Shake();
  if (engine::ParticleEmitter* smoke = Resolve(Smoke)) smoke->Play();
  co_await engine::Wait(0.1);
  services().device->Vibrate();
  if (orbit) orbit->SetEnabled(true);
}

void UIManager::Buy() {
  Click();
  if (busIndex >= 1 && bus_catalogue::IsBus(busIndex)) {
    // Taken from the catalogue, not from the stored Price, which is only there for the label. An
    // exact balance is enough: 3000 coins buy bus 1 and leave 0.
    const int price = bus_catalogue::kPrice[static_cast<size_t>(busIndex)];
    const int coins = prefs::Read(*services().prefs, prefs::Coins);
    if (coins < price) {
      scene::OpenPanel(*this, EnoughCoin);  // again on every attempt
    } else {
      services().prefs->SetInt(prefs::BusKey(busIndex), kOwned);
      prefs::Write(*services().prefs, prefs::Coins, coins - price);
      scene::OpenPanel(*this, Congrate);
    }
  }
  // Rereads ownership, so after a purchase the buy and try buttons give way to garageNextButton;
  // after a refusal they stay.
  Locked();
}

void UIManager::SelectModesButton() {
  Click();
  scene::OpenPanel(*this, loadingScreen);
  // During a trial the index goes under its own key, so SelectedBus, which Start reads on the next
  // visit, is not overwritten by the borrowed bus.
  prefs::Write(*services().prefs, IsOnce ? prefs::SelectedBusTry : prefs::SelectedBus, busIndex);
  StartSequence(ModesSequence());
}

// Neither plays the click: the video takes the screen at once.
void UIManager::WatchVideoToTryTruck() {
  rewards::RequestRewardedVideo(*services().prefs, rewards::kTryBus);
}
void UIManager::WatchVideoForEnoughPanel() {
  rewards::RequestRewardedVideo(*services().prefs, rewards::kEnoughCoinVideo);
}

// Gives the buttons the same look as for an owned bus but leaves the ownership key alone, so
// browsing away and back shows the buy button again.
void UIManager::StartBusTrial() {
  IsOnce = true;
  if (engine::Text* price = Resolve(BusPrice)) price->SetEnabled(false);
  scene::Show(*this, BuyBtn, false);
  scene::Show(*this, BusTryBtn, false);
  scene::Show(*this, garageNextButton, true);
}

void UIManager::HideEnoughCoinPanel() {
  engine::GameObject* panel = Resolve(EnoughCoin);
  if (panel && panel->activeInHierarchy()) panel->SetActive(false);
}
