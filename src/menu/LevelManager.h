#pragma once

#include <vector>

#include "platform/scene/Component.h"

// Shows which level buttons of the level menu can be played: each button's child 0 is its
// unlocked look, child 1 its lock.
class LevelManager : public engine::Component {
 public:
  static LevelManager* instance;

  std::vector<engine::ObjectRef> allLevels;  // level buttons in level order
  int lastUnlockLvl = -1;                    // highest unlocked index of the last opening

  void Awake() override;
  void OnDestroy() override;

  void LockAll();
  // Unlocks buttons 0..the stored level key of the stored mode.
  void ActiveUnlockLevels();

 private:
  void SetLocked(engine::GameObject& button, bool locked);
};
