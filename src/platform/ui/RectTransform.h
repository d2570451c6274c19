#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace engine {

// An axis-aligned rectangle in canvas units or pixels; origin at the top-left, y grows down.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  bool Contains(glm::vec2 point) const;
  // The same centre, each side grown to at least `minimum`.
  UiRect AtLeast(glm::vec2 minimum) const;
};

// Where a user-interface element sits inside its parent's rect. Anchors are fractions of the
// parent (0,0 top-left, 1,1 bottom-right): equal anchors pin the element to one point, so an
// element anchored at a corner stays at that corner on any screen; spread anchors stretch it.
// The pivot is the element's own fraction that `anchoredPosition` places, in canvas units from
// the anchors' reference point; `sizeDelta` is the size beyond the anchors' span.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};     // canvas units
  glm::vec2 sizeDelta{100.0f, 100.0f};  // canvas units

  // The element's rect, in the same units as `parent`'s.
  UiRect Layout(const UiRect& parent) const;
};

}  // namespace engine
