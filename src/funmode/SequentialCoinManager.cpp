/*
 * Reveals a run's pick-ups one by one: enabling the group resets it to the first, and each Checker
 * call shows the next and moves the index on.
 */
#include "funmode/SequentialCoinManager.h"

#include "core/SceneHelpers.h"

SequentialCoinManager* SequentialCoinManager::instance = nullptr;

SequentialCoinManager::~SequentialCoinManager() {
  if (instance == this) instance = nullptr;
}

void SequentialCoinManager::Awake() { instance = this; }

void SequentialCoinManager::OnEnable() {
  instance = this;
  OnAgain();
}

void SequentialCoinManager::OnDisable() {
  if (instance == this) instance = nullptr;
}

void SequentialCoinManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SequentialCoinManager::Start() {
  for (size_t i = 1; i < coins.size(); ++i) scene::Show(*this, coins[i], false);
}

void SequentialCoinManager::Checker() {
  // With three coins, two touches reveal indices 1 and 2 and leave the index at 3, so the third
  // touch stops here. An empty list stops at once.
  if (activeCoinIndex >= static_cast<int>(coins.size())) return;
  scene::Show(*this, coins[activeCoinIndex], true);
  ++activeCoinIndex;
}

// A run played again may have left a revealed pick-up untouched: only the first one shows.
void SequentialCoinManager::OnAgain() {
  activeCoinIndex = 1;
  for (size_t i = 0; i < coins.size(); ++i) scene::Show(*this, coins[i], i == 0);
}
