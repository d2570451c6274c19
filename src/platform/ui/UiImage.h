#pragma once

#include <string>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

// A filled shape on a canvas: panels, backgrounds, icons and rating or loading bars. Sprites are
// generated, not loaded: "" (a plain rectangle), "rounded", "circle" or "gradient".
class UiImage : public Component {
 public:
  Color color;
  std::string sprite;
  // A picture of the texture library drawn in the rect, tinted by `color` (a fetched promo
  // picture); empty, or a name the library does not hold, draws the sprite shape instead.
  std::string texture;
  float cornerRadius = 16.0f;  // canvas units, for "rounded"
  // The shown fraction 0..1, from the left ("horizontal") or from the bottom ("vertical").
  float fillAmount = 1.0f;
  std::string fillDirection = "horizontal";
  bool raycastTarget = true;  // takes clicks (and so hides what lies beneath)

  // Reports authored values it cannot draw.
  void Awake() override;
};

}  // namespace engine
