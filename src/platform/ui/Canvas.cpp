/*
 * Checks the match mode on waking and turns a screen size into pixels per canvas unit; an unknown
 * mode scales like MatchWidthOrHeight.
 */
#include "platform/ui/Canvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

constexpr const char* kExpand = "Expand";
constexpr const char* kMatch = "MatchWidthOrHeight";

}  // namespace

void Canvas::Awake() {
  if (screenMatchMode != kExpand && screenMatchMode != kMatch) {
    log::Error(fmt::format(
        "object \"{}\", Canvas.screenMatchMode: \"{}\" is not a match mode (expected \"{}\" or "
        "\"{}\"); matching width or height",
        gameObject().Path(), screenMatchMode, kMatch, kExpand));
  }
}

float Canvas::ScaleFactor(glm::vec2 screen) const {
  // Without a positive reference there is no ratio, so units are pixels.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Blending the logarithms keeps a halved width and a doubled height cancelling out.
  const float by_width = std::log2(screen.x / referenceResolution.x);
  const float by_height = std::log2(screen.y / referenceResolution.y);
  // For 960x2160 against 1920x1080 the logarithms are -1 and 1: Expand takes -1, a factor of 0.5,
  // while an even match gives 0, a factor of 1.
  if (screenMatchMode == kExpand) return std::exp2(std::min(by_width, by_height));
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(by_width + (by_height - by_width) * match);
}

}  // namespace engine
