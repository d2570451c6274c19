#include "driving/CoinCollecting.h"

#include "core/PrefKeys.h"
#include "driving/GameplayManager.h"
#include "driving/OffroadMode.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr int kCoinValue = 5;
constexpr double kConfettiSeconds = 3.0;

}  // namespace

void CoinCollecting::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag("coin")) return;
  const bool offroad = InOffroadScene(*this);
  GameplayManager* manager = GameplayManager::instance;
  // The offroad scene shows its own confetti where it stands, through its own controller.
  if (!offroad && manager) {
    if (engine::GameObject* confetti = manager->Resolve(manager->coinsConfetti)) {
      confetti->transform().SetPosition(other.transform().position());
      confetti->SetActive(true);
    }
  }
  other.SetActive(false);  // the coin goes, with its trigger
  if (engine::PreferenceStore* store = services().prefs)
    prefs::Add(*store, prefs::Coins, kCoinValue);
  // The coin is hidden, so the wait runs here on the bus; a later coin restarts it.
  if (confetti_timer_) StopSequence(confetti_timer_);
  confetti_timer_ = StartSequence(HideConfettiLater());
}

engine::Sequence CoinCollecting::HideConfettiLater() {
  co_await engine::Wait(kConfettiSeconds);
  if (InOffroadScene(*this)) co_return;  // the offroad controller hides its own confetti
  if (GameplayManager* manager = GameplayManager::instance)
    manager->Show(manager->coinsConfetti, false);
}
