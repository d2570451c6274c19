/*
 * Sets the level menu's locks from the preference store: the stored mode picks a progress key, and
 * that key's value is the highest button index to open. Unlocking opens buttons but closes none,
 * so LockAll has to run before it when the mode changes; otherwise buttons opened for a mode with
 * more progress stay open.
 */
#include "menu/LevelManager.h"

#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "platform/ui/Button.h"

LevelManager* LevelManager::instance = nullptr;

namespace {

// The key that says how far a mode's levels are unlocked; null for modes without levels.
const prefs::IntKey* LevelKeyOf(int mode) {
  switch (static_cast<GameMode>(mode)) {
    case GameMode::Career:
      return &prefs::UnlockLevelPickDrop;
    case GameMode::Parking:
      return &prefs::UnlockLevelParking;
    case GameMode::Offroad:
      return &prefs::UnlockLevelOffroad;
    case GameMode::Highway:
      return &prefs::UnlockLevelHighway;
    default:
      return nullptr;
  }
}

}  // namespace

void LevelManager::Awake() { instance = this; }

void LevelManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Each part is optional, so a button without one of the children or without a control still gets
// the rest.
void LevelManager::SetLocked(engine::GameObject& button, bool locked) {
  if (engine::GameObject* open = button.child(0)) open->SetActive(!locked);
  if (engine::GameObject* lock = button.child(1)) lock->SetActive(locked);
  if (auto* control = button.GetComponent<engine::Button>()) control->interactable = !locked;
}

void LevelManager::LockAll() {
  for (const auto& ref : allLevels) {
    if (engine::GameObject* button = Resolve(ref)) SetLocked(*button, true);
  }
}

void LevelManager::ActiveUnlockLevels() {
  // A mode without levels keeps the previous opening's state.
  if (const prefs::IntKey* key = LevelKeyOf(prefs::Read(*services().prefs, prefs::SelectedMode))) {
    lastUnlockLvl = prefs::Read(*services().prefs, *key);
  }
  if (lastUnlockLvl < 0) return;
  // The bound is inclusive: a value of 2 opens buttons 0, 1 and 2, and a value past the list stops
  // at its end.
  for (int i = 0; i <= lastUnlockLvl && i < static_cast<int>(allLevels.size()); ++i) {
    if (engine::GameObject* button = Resolve(allLevels[static_cast<size_t>(i)])) {
      SetLocked(*button, false);
    }
  }
}
