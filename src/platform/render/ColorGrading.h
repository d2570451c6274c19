#pragma once

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

// A colour-grading effect on the camera of this object, in force while the component is
// enabled (a win switches it on).
class ColorGrading : public Component {
 public:
  float exposure = 1.1f;    // multiplies the colour
  float contrast = 1.15f;   // around mid grey
  float saturation = 1.3f;  // 0 grey, 1 unchanged
  Color tint{1, 1, 1, 1};

  void TurnOn() { SetEnabled(true); }
  void TurnOff() { SetEnabled(false); }
};

}  // namespace engine
