#pragma once

#include "platform/scene/Component.h"

namespace engine {

// Fades and locks a whole panel: its opacity multiplies its children's, and while not
// interactable no button under it can be clicked.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
