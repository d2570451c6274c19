#pragma once

#include <string>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

// A line or block of text on a canvas.
class Text : public Component {
 public:
  std::string text;
  float fontSize = 24.0f;  // pixels at the reference canvas height
  Color color;
};

}  // namespace engine
