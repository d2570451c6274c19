#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFactor(glm::vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Blending the logarithms keeps a halved width and a doubled height cancelling out.
  const float by_width = std::log2(screen.x / referenceResolution.x);
  const float by_height = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(by_width + (by_height - by_width) * match);
}

}  // namespace engine
