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
  std::string alignment = "center";  // "left", "center" or "right"; always centred vertically
  bool bold = false;

  // Reports an alignment it cannot draw.
  void Awake() override;
};

}  // namespace engine
