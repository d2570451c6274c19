/*
 * Turns anchors, pivot and offsets into rects, and tests or grows those rects for touches.
 */
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

namespace engine {

bool UiRect::Contains(glm::vec2 point) const {
  return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
         point.y <= min.y + size.y;
}

UiRect UiRect::AtLeast(glm::vec2 minimum) const {
  const glm::vec2 grown = glm::max(size, minimum);
  // A width of 20 grown to 44 moves min left by 12.
  return {min - (grown - size) * 0.5f, grown};
}

UiRect RectTransform::Layout(const UiRect& parent) const {
  const glm::vec2 anchor_lo = parent.min + parent.size * anchorMin;
  const glm::vec2 anchor_span = parent.size * (anchorMax - anchorMin);
  const glm::vec2 size = anchor_span + sizeDelta;
  // Parent width 1000, anchors and pivot 0.5, position 100, size 200: the pivot lands at 600, the
  // left edge at 500.
  const glm::vec2 pivot_point = anchor_lo + anchor_span * pivot + anchoredPosition;
  return {pivot_point - size * pivot, size};
}

}  // namespace engine
