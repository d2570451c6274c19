#pragma once

#include "platform/scene/Component.h"

// The mini-game's entry scene: opens the level stored under "Levels". A level that cannot be
// played is refused with one logged error and the first level opens instead; past the last level
// the closing panel offers to start again.
class levelloader : public engine::Component {
 public:
  // Authored.
  engine::ObjectRef endpanel;  // "every stop served": shown past the last level
  // State.
  int levelno = 0;  // the build index read from "Levels"
  int opened = -1;  // the build index asked for; -1 while none

  void Start() override;
  // The closing panel's button: back to the first level.
  void playagain();
  // ... and back to the main menu.
  void home();

  // Opens `build_index`, or the first level when it breaks the level contract; returns the index
  // asked for, or -1 when even the first level cannot be played.
  static int OpenLevel(const engine::Component& owner, int build_index);
};
