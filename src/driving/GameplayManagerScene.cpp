// The city controller's side of the driving-scene seam: what the bus, stops, checkpoints, coins
// and the finish ask of the scene they are in.
#include "core/SceneHelpers.h"
#include "driving/GameplayManager.h"
#include "driving/GameplaySoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

// Resolved anew on each call rather than cached, so a bus that was replaced or never spawned shows
// up as whatever the reference yields now.
engine::GameObject* GameplayManager::SpawnedBus() const { return Resolve(spawnedBus); }

engine::GameObject* GameplayManager::RespawnPoint() const { return Resolve(respawnTransform); }

// Null while no sound controller is registered, before its Start or after its OnDestroy, so the
// caller has to test the result.
engine::AudioSource* GameplayManager::ScreamSource() const {
  GameplaySoundController* sounds = GameplaySoundController::instance;
  return sounds ? sounds->Resolve(sounds->scream) : nullptr;
}

void GameplayManager::PlayOverlay(const char* state) { scene::Play(*this, blackOverlay, state); }

// The offroad map is left alone here; ShowMaps switches both maps without touching the rest of the
// HUD.
void GameplayManager::ShowHud(bool shown) {
  scene::Show(*this, topUI, shown);
  scene::Show(*this, controllerButtons, shown);
  scene::Show(*this, cityMap, shown);
}

void GameplayManager::ShowMaps(bool shown) {
  scene::Show(*this, cityMap, shown);
  scene::Show(*this, offroadMap, shown);
}

void GameplayManager::ShowHudThrough(const engine::ObjectRef& camera) {
  if (engine::Canvas* canvas = Resolve(mainCanvas)) {
    canvas->renderMode = engine::Canvas::kScreenSpaceCamera;
    canvas->worldCamera = camera;
  }
}

void GameplayManager::ShowCoinConfetti(const glm::vec3& coin_position) {
  // Moved before it is activated, so the effect does not appear for a moment where the previous
  // coin was.
  if (engine::GameObject* confetti = Resolve(coinsConfetti)) {
    confetti->transform().SetPosition(coin_position);
    confetti->SetActive(true);
  }
}

void GameplayManager::HideCoinConfetti() { scene::Show(*this, coinsConfetti, false); }

void GameplayManager::ShowTrafficPrize(bool shown) { scene::Show(*this, HighwayPrize, shown); }

void GameplayManager::SetOpponentsStopped(bool stopped) {
  for (const engine::ObjectRef& ref : multiplayerOpponents) {
    engine::GameObject* opponent = Resolve(ref);
    // Inactive opponents are skipped and keep their old isStopped value: one that was stopped and
    // then deactivated is still stopped when it comes back, until a later call finds it active.
    if (!opponent || !opponent->activeInHierarchy()) continue;
    if (auto* agent = opponent->GetComponent<engine::NavMeshAgent>()) agent->isStopped = stopped;
  }
}

void GameplayManager::LevelComplete(int coins, const CashTexts& cash) {
  OpenWinMenu(coins, cash.level, cash.earned, cash.total);
}
