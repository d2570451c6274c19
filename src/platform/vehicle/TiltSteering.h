#pragma once

#include "platform/scene/Component.h"

namespace engine {

// Tilt steering: while shown, the device's sideways tilt (its accelerometer or orientation
// sensor) steers through the touch source of the driving input. A device with no sensor is never
// given it: choosing tilt there keeps the on-screen steering.
class TiltSteering : public Component {
 public:
  float deadZone = 0.05f;    // tilt ignored around level
  float sensitivity = 1.5f;  // steer per unit of tilt beyond the dead zone

  void Update() override;
  void OnDisable() override;
};

}  // namespace engine
