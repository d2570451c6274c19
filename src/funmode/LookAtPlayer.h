#pragma once

#include "platform/scene/Component.h"

// A sign that turns its back to the driven bus every frame, about the vertical axis only.
class LookAtPlayer : public engine::Component {
 public:
  engine::ObjectRef player;  // the driven bus, taken at scene start

  void Start() override;
  void Update() override;
};
