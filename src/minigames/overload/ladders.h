#pragma once

#include "platform/scene/Component.h"

// A boarding ramp: slides out to its parent's child 1 while boarding is open, back to its
// parent's child 2 otherwise.
class ladders : public engine::Component {
 public:
  float speed = 16.0f;  // world units a second

  void Update() override;
};
