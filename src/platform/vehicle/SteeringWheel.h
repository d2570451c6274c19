#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "platform/scene/Component.h"

namespace engine {

class RectTransform;

// The on-screen steering wheel: while a finger holds the Button on the same object, the wheel
// turns as far as the finger is from its centre across (at the rim, full lock); let go, it springs
// back to straight ahead. It steers through the touch source of the driving input and shows its
// turn by moving `knob` round the rim.
class SteeringWheel : public Component {
 public:
  Ref<RectTransform> knob;    // the mark on the rim; at the top when straight
  float knobRadius = 100.0f;  // canvas units from the centre to the mark
  float maxAngle = 135.0f;    // degrees the mark turns at full lock
  float returnSpeed = 4.0f;   // steer units per second back to straight once let go

  // State.
  float steer = 0.0f;  // -1 full left .. 1 full right

  void Update() override;
  void OnDisable() override;

 private:
  std::optional<glm::vec2> FingerOnWheel() const;
  bool StartDrag();
  void ShowTurn();
  bool dragging_ = false;
  float centre_x_ = 0.0f;    // pixels
  float half_width_ = 1.0f;  // pixels
};

}  // namespace engine
