#pragma once

#include "platform/scene/Component.h"

namespace engine {

// Tilt steering: while shown, the device's sideways tilt (the accelerometer on a phone, the
// mouse's place across a window) steers through the touch source of the driving input.
class TiltSteering : public Component {
 public:
  float deadZone = 0.05f;    // tilt ignored around level
  float sensitivity = 1.5f;  // steer per unit of tilt beyond the dead zone

  void Update() override;
  void OnDisable() override;
};

}  // namespace engine
