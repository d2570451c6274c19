#include "platform/ui/UiEventSystem.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

bool IsRaycastTarget(const GameObject& object) {
  if (const auto* image = object.GetComponent<UiImage>()) {
    if (image->enabled() && image->raycastTarget) return true;
  }
  if (const auto* group = object.GetComponent<CanvasGroup>()) {
    if (group->enabled() && group->blocksRaycasts) return true;
  }
  const auto* button = object.GetComponent<Button>();
  const auto* field = object.GetComponent<InputField>();
  return (button && button->enabled()) || (field && field->enabled());
}

UiRect TouchRect(const UiNode& node) {
  const auto* button = node.object->GetComponent<Button>();
  if (!button) return node.rect;
  return node.rect.AtLeast(glm::vec2(button->minTouchSize * node.scale));
}

// The nearest button or field at or above the target, stopping at the canvas root.
void FindHandler(const UiNode& node, UiHit& hit) {
  for (GameObject* o = node.object; o; o = o->parent()) {
    if (auto* button = o->GetComponent<Button>(); button && button->enabled()) {
      if (node.interactable && button->IsClickable()) hit.button = button;
      return;
    }
    if (auto* field = o->GetComponent<InputField>(); field && field->enabled()) {
      if (node.interactable && field->interactable) hit.field = field;
      return;
    }
  }
}

}  // namespace

UiHit UiEventSystem::HitTest(glm::vec2 pixel) const {
  UiHit hit;
  const std::vector<UiNode> nodes = LayoutCanvases(world_, screen_);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->raycastable || !IsRaycastTarget(*it->object)) continue;
    if (!TouchRect(*it).Contains(pixel)) continue;
    hit.target = it->object;
    FindHandler(*it, hit);
    if (!hit.button && !hit.field) hit.blocked_by = it->object->Path();
    break;
  }
  return hit;
}

bool UiEventSystem::PointerDown(glm::vec2 pixel) {
  const UiHit hit = HitTest(pixel);
  if (Button* previous = PressedButton()) {
    previous->pressed = false;
    if (auto fault = previous->Up()) log::Error(*fault);
  }
  pressed_ = {};
  if (hit.button) {
    hit.button->pressed = true;
    pressed_ = hit.button->gameObject().ref();
    if (auto fault = hit.button->Down()) log::Error(*fault);
  }
  // Pressing anywhere but on a field takes the focus away, as on a phone keyboard.
  Focus(hit.field);
  return hit.target != nullptr;
}

std::optional<std::string> UiEventSystem::PointerUp(glm::vec2 pixel, std::string* clicked) {
  Button* button = PressedButton();
  pressed_ = {};
  if (!button) return std::nullopt;
  button->pressed = false;
  if (auto fault = button->Up()) log::Error(*fault);
  if (HitTest(pixel).button != button) return std::nullopt;
  if (clicked) *clicked = button->gameObject().Path();
  return button->Click();
}

Button* UiEventSystem::PressedButton() const {
  GameObject* object = world_.Resolve(pressed_);
  return object ? object->GetComponent<Button>() : nullptr;
}

InputField* UiEventSystem::focused() const {
  GameObject* object = world_.Resolve(focused_);
  auto* field = object ? object->GetComponent<InputField>() : nullptr;
  return field && field->focused && field->isActiveAndEnabled() ? field : nullptr;
}

void UiEventSystem::Focus(InputField* field) {
  if (InputField* previous = focused()) previous->focused = false;
  focused_ = field ? field->gameObject().ref() : ObjectRef{};
  if (field) field->focused = true;
}

}  // namespace engine
