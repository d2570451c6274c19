/*
 * Switches a canvas group between visible and hidden and reads that state back, with a missing
 * object or group tolerated on both sides.
 */
#include "driving/scene/HudCanvas.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace driving_scene {

void ShowHudCanvas(const engine::Component& owner, const engine::ObjectRef& canvas, bool shown) {
  engine::GameObject* object = owner.Resolve(canvas);
  auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) return;
  group->alpha = shown ? 1.0f : 0.0f;
  group->blocksRaycasts = shown;
  group->interactable = shown;
}

bool HudCanvasShown(const engine::Component& owner, const engine::ObjectRef& canvas) {
  engine::GameObject* object = owner.Resolve(canvas);
  if (!object || !object->activeInHierarchy()) return false;
  auto* group = object->GetComponent<engine::CanvasGroup>();
  // An active canvas without a group counts as shown. With a group, alpha 0.5 passes only while it
  // is interactable.
  return !group || (group->alpha > 0.0f && group->interactable);
}

}  // namespace driving_scene
