#pragma once

#include "platform/scene/Component.h"

namespace engine {
class Rigidbody;
}

// The fun scene's brake button: while held the driven bus gets a linear drag of 0.8; released, it
// gets back the drag it was authored with.
class BreakSystem : public engine::Component {
 public:
  float orgDrag = 0.0f;          // per second, as authored on the bus
  engine::ObjectRef PlayerRigd;  // the driven bus (its rigid body)

  void Start() override;
  void BreakOn();
  void BreakOff();

 private:
  engine::Rigidbody* Body() const;
};
