#pragma once

#include "platform/scene/Component.h"

// A passenger cloned at the door when the bus reaches its destination: it walks toward the
// "Drop Off Point" and is gone two seconds after it started, arrived or not.
class DropOffPassenger : public engine::Component {
 public:
  static constexpr double kLifetime = 2.0;  // game seconds from Start

  engine::ObjectRef targetTransform;  // the object tagged "Drop Off Point", found at Start

  void Start() override;
  void Update() override;

 private:
  engine::Sequence VanishLater();
};
