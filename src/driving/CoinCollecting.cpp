#include "driving/CoinCollecting.h"

#include "core/CoinAmounts.h"
#include "core/PrefKeys.h"
#include "core/Tags.h"
#include "driving/DrivingScene.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr double kConfettiSeconds = 3.0;

}  // namespace

void CoinCollecting::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag(tags::Coin)) return;
  if (DrivingScene* controller = ActiveDrivingScene(*this)) {
    controller->effects.ShowCoinConfetti(other.transform().position());
  }
  other.SetActive(false);  // the coin goes, with its trigger
  if (engine::PreferenceStore* store = services().prefs)
    prefs::Add(*store, prefs::Coins, coin_amounts::kRoadCoin);
  // The coin is hidden, so the wait runs here on the bus; a later coin restarts it.
  if (confetti_timer_) StopSequence(confetti_timer_);
  confetti_timer_ = StartSequence(HideConfettiLater());
}

engine::Sequence CoinCollecting::HideConfettiLater() {
  co_await engine::Wait(kConfettiSeconds);
  if (DrivingScene* controller = ActiveDrivingScene(*this)) controller->effects.HideCoinConfetti();
}
