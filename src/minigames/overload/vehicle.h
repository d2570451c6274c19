#pragma once

#include "platform/scene/Component.h"

// A crossing car: drives straight to "reachedpos" and is gone once there.
class vehicle : public engine::Component {
 public:
  static constexpr float kArrived = 0.1f;

  float speed = 10.0f;         // world units a second
  engine::ObjectRef reachpos;  // "reachedpos"

  void Start() override;
  void Update() override;
};
