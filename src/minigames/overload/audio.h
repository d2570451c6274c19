#pragma once

#include "platform/scene/Component.h"

// The mini-game's music: the first one of the level scenes stays for every later level; the
// copies the later scenes bring are destroyed. It goes once the game leaves the mini-game.
class audio : public engine::Component {
 public:
  static audio* instance;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
