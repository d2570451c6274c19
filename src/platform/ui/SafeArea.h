#pragma once

#include <algorithm>

namespace engine {

// The screen's edges the user interface keeps clear of: a phone's notch, camera hole, rounded
// corners and gesture bar. Margins are fractions of the screen's width (left, right) and height
// (top, bottom); the canvases are laid out in what is left, and the 3D view still fills the whole
// screen.
struct SafeArea {
  static constexpr float kMostPerEdge = 0.25f;  // a margin beyond this is a bad report, cut back

  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  // Margins that leave most of the screen: each within 0..kMostPerEdge (a NaN reads as 0).
  SafeArea Clamped() const {
    const auto keep = [](float margin) {
      return margin > 0.0f ? std::min(margin, kMostPerEdge) : 0.0f;
    };
    return {keep(left), keep(top), keep(right), keep(bottom)};
  }
};

}  // namespace engine
