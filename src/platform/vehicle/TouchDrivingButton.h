#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace engine {

class Button;

// An on-screen pedal or steering arrow: while a finger holds the Button on the same object (one
// pressed on it, or one already down there when it started taking touches), the touch source of
// the driving input holds `key` ("accelerate", "brake", "left", "right" or
// "handbrake", as the console's `key` names them). An unknown key is reported once and the button
// drives nothing.
class TouchDrivingButton : public Component {
 public:
  std::string key = "accelerate";

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Hold(bool down);
  bool FingerAlreadyOn(const Button& button) const;
  bool known_ = false;
  bool held_ = false;
};

}  // namespace engine
