#pragma once

#include <string>

#include "platform/scene/Component.h"

// In every level scene: the next-level and first-level buttons and the progress they store
// under "Levels", saved at once.
class levelmanager : public engine::Component {
 public:
  // Authored.
  std::string ppURL;  // the web page of the `pp` button
  // State.
  int levelno = 0;  // the scene's build index

  void Awake() override;
  void nextlevel();
  void menu();
  void pp();
};
