#include "platform/ui/CanvasLayout.h"

#include <algorithm>
#include <glm/common.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SafeArea.h"

namespace engine {
namespace {

bool UnderAnotherCanvas(const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    if (o->GetComponent<Canvas>()) return true;
  }
  return false;
}

// Rects are laid out in canvas units and stored in pixels.
void Walk(GameObject& object, const UiRect& parent_units, UiNode inherited,
          std::vector<UiNode>& out) {
  if (!object.activeSelf()) return;
  UiRect units = parent_units;
  const auto* rect = object.GetComponent<RectTransform>();
  // The canvas object itself always covers the whole screen (its safe part).
  if (rect && rect->enabled() && !object.GetComponent<Canvas>()) {
    units = rect->Layout(parent_units);
  }
  UiNode node = inherited;
  node.object = &object;
  node.rect = {units.min * node.scale, units.size * node.scale};
  if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
    node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    node.interactable = node.interactable && group->interactable;
    node.raycastable = node.raycastable && group->blocksRaycasts;
  }
  // A panel faded out to nothing (a closed panel left in the tree) takes no clicks: only what
  // can be seen stands under the finger.
  if (node.alpha <= 0.0f) node.raycastable = false;
  out.push_back(node);
  for (GameObject* child : object.children()) Walk(*child, units, node, out);
}

// What the screen leaves the canvases once its notch and corners are kept clear, pixels.
UiRect SafeRect(const World& world, glm::vec2 screen) {
  const SafeArea* area = world.services().safeArea;
  if (!area) return {glm::vec2(0.0f), screen};
  const SafeArea margins = area->Clamped();
  const glm::vec2 min{margins.left * screen.x, margins.top * screen.y};
  const glm::vec2 max{(1.0f - margins.right) * screen.x, (1.0f - margins.bottom) * screen.y};
  return {min, glm::max(max - min, glm::vec2(1.0f))};
}

}  // namespace

std::vector<UiNode> LayoutCanvases(const World& world, glm::vec2 screen_pixels) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : world.ComponentsOfType<Canvas>()) {
    if (canvas->isActiveAndEnabled() && !UnderAnotherCanvas(canvas->gameObject())) {
      canvases.push_back(canvas);
    }
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  const UiRect safe = SafeRect(world, screen_pixels);
  std::vector<UiNode> nodes;
  for (Canvas* canvas : canvases) {
    UiNode root;
    root.scale = canvas->ScaleFactor(safe.size);
    const UiRect safe_units{safe.min / root.scale, safe.size / root.scale};
    Walk(canvas->gameObject(), safe_units, root, nodes);
  }
  return nodes;
}

}  // namespace engine
