#pragma once

#include "platform/scene/Component.h"

// Turns the garage stage: a fixed step each frame about its local z axis, not scaled by frame
// time.
class StageRotation : public engine::Component {
 public:
  static constexpr float kDegreesPerFrame = 0.1f;

  void Update() override;
};
