#pragma once

#include "platform/scene/Component.h"

namespace engine {

// Circles the camera of this object around a target at a fixed distance and height, looking at
// it: the garage's turning showcase. `speed` turns it on its own; Rotate turns it by hand
// (a drag).
class CameraOrbit : public Component {
 public:
  ObjectRef target;
  float distance = 8;    // metres, measured flat
  float height = 3;      // metres above the target
  float speed = 20;      // degrees per second of game time; 0 stays still
  float yaw = 0;         // degrees around the target, 0 is in front (+Z) of it
  float lookHeight = 1;  // metres above the target's origin to look at

  void Rotate(float degrees) { yaw += degrees; }
  void LateUpdate() override;
};

}  // namespace engine
