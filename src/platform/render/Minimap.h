#pragma once

#include "platform/scene/Component.h"

namespace engine {

// Keeps the camera of this object above its target, looking straight down: the minimap. Give
// the camera the "MiniMap" layer in its cullingMask and a small rect.
class Minimap : public Component {
 public:
  ObjectRef target;
  float height = 60;  // metres above the target
  bool rotateWithTarget = true;

  void LateUpdate() override;
};

}  // namespace engine
