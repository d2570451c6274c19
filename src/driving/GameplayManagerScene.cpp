// The city controller's side of the driving-scene seam: what the bus, stops, checkpoints, coins
// and the finish ask of the scene they are in, and the result menus.
#include "ads/AdFacade.h"
#include "core/AnimationStates.h"
#include "core/CoinAmounts.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "driving/GameplayManager.h"
#include "driving/GameplaySoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

engine::GameObject* GameplayManager::SpawnedBus() const { return Resolve(spawnedBus); }

engine::GameObject* GameplayManager::RespawnPoint() const { return Resolve(respawnTransform); }

// Returns null both when no sound controller is alive and when its scream source does not resolve,
// so the caller has to check.
engine::AudioSource* GameplayManager::ScreamSource() const {
  GameplaySoundController* sounds = GameplaySoundController::instance;
  return sounds ? sounds->Resolve(sounds->scream) : nullptr;
}

void GameplayManager::PlayOverlay(const char* state) { scene::Play(*this, blackOverlay, state); }

// Leaves the offroad map alone; ShowMaps is the call that switches both maps together.
void GameplayManager::ShowHud(bool shown) {
  scene::Show(*this, topUI, shown);
  scene::Show(*this, controllerButtons, shown);
  scene::Show(*this, cityMap, shown);
}

void GameplayManager::ShowMaps(bool shown) {
  scene::Show(*this, cityMap, shown);
  scene::Show(*this, offroadMap, shown);
}

// Render mode and camera are set as a pair, and without a canvas nothing changes.
void GameplayManager::ShowHudThrough(const engine::ObjectRef& camera) {
  if (engine::Canvas* canvas = Resolve(mainCanvas)) {
    canvas->renderMode = engine::Canvas::kScreenSpaceCamera;
    canvas->worldCamera = camera;
  }
}

void GameplayManager::ShowCoinConfetti(const glm::vec3& coin_position) {
  if (engine::GameObject* confetti = Resolve(coinsConfetti)) {
    // Moved before it is activated, so the effect comes up at the coin and not where it last
    // stood.
    confetti->transform().SetPosition(coin_position);
    confetti->SetActive(true);
  }
}

void GameplayManager::HideCoinConfetti() { scene::Show(*this, coinsConfetti, false); }

void GameplayManager::ShowTrafficPrize(bool shown) { scene::Show(*this, HighwayPrize, shown); }

void GameplayManager::SetOpponentsStopped(bool stopped) { race_.SetStopped(stopped); }

// Only `coins` reaches the stored balance; the texts in `cash` are shown as given, so the caller
// must make the two agree.
void GameplayManager::LevelComplete(int coins, const CashTexts& cash) {
  OpenWinMenu(coins, cash.level, cash.earned, cash.total);
}

// One prize, worked out from the level being played, feeds both the payment and the texts, which
// keeps them in step.
void GameplayManager::LevelWon() {
  const int prize = coin_amounts::LevelPrize(currentLevel);
  LevelComplete(prize, PrizeCash(prize));
}

void GameplayManager::ShowCash(const CashTexts& cash) {
  scene::SetText(*this, levelCashText, cash.level);
  scene::SetText(*this, earnedCashText, cash.earned);
  scene::SetText(*this, totalCashText, cash.total);
}

// --- Result menus -----------------------------------------------------------------------------

void GameplayManager::OpenWinMenu(int coins, const std::string& level_cash,
                                  const std::string& earned_cash, const std::string& total_cash) {
  // Silences the kit's sounds, the engine and the horn only; the win sound has its own source and
  // volume, so it is still heard below.
  MuteInGame();
  scene::Show(*this, BG, true);
  scene::Show(*this, winMenu, true);
  Ads().ShowVideo_Interstitial();
  scene::Play(*this, winMenu, states::MenuOn);
  // Adds to the stored balance on every call, so a win must open this menu once.
  prefs::Add(*services().prefs, prefs::Coins, coins);
  ShowCash({level_cash, earned_cash, total_cash});
  if (GameplaySoundController* sounds = GameplaySoundController::instance)
    sounds->Play(sounds->win);
}

// Follows the win menu's order of mute, background, menu, animation and sound, but pays no coins,
// fills in no cash texts and asks for no ad.
void GameplayManager::OpenFailMenu() {
  MuteInGame();
  scene::Show(*this, BG, true);
  scene::Show(*this, failMenu, true);
  scene::Play(*this, failMenu, states::MenuOn);
  if (GameplaySoundController* sounds = GameplaySoundController::instance) {
    sounds->Play(sounds->fail);
  }
}
