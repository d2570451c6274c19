#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace engine {

class GameObject;
class World;

// One shown element of a canvas as it appears on screen this frame.
struct UiNode {
  GameObject* object = nullptr;
  UiRect rect;         // pixels, origin top-left
  float scale = 1.0f;  // pixels per canvas unit of its canvas
  float alpha = 1.0f;  // product of the canvas groups above it (its own included)
  bool interactable = true;
  bool raycastable = true;  // no canvas group above it lets clicks pass through or is faded out
};

// Every shown element of every canvas in drawing order: canvases by sort order, each tree parent
// first and later siblings over earlier ones. The last node under a point is the topmost.
// Objects without a RectTransform fill their parent's rect.
std::vector<UiNode> LayoutCanvases(const World& world, glm::vec2 screen_pixels);

}  // namespace engine
