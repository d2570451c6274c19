/*
 * Finds the element under a screen point and turns presses, moves and lifts into button calls,
 * slider values and input focus. Each hit test lays the canvases out afresh and walks the nodes
 * from last to first, so the later node wins. Held buttons and dragged sliders are stored per
 * pointer as object references and resolved again at each use, which lets an object vanish in the
 * middle of a press. A gesture has to use the same pointer number from PointerDown to PointerUp,
 * while the focus is shared by all pointers.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

// An image that is disabled or not a target does not settle the answer: a blocking group or an
// enabled control on the same object still makes it one.
bool IsRaycastTarget(const GameObject& object) {
  if (const auto* image = object.GetComponent<UiImage>()) {
    if (image->enabled() && image->raycastTarget) return true;
  }
  if (const auto* group = object.GetComponent<CanvasGroup>()) {
    if (group->enabled() && group->blocksRaycasts) return true;
  }
  const auto* button = object.GetComponent<Button>();
  const auto* field = object.GetComponent<InputField>();
  const auto* slider = object.GetComponent<Slider>();
  return (button && button->enabled()) || (field && field->enabled()) ||
         (slider && slider->enabled());
}

UiRect TouchRect(const UiNode& node) {
  const auto* button = node.object->GetComponent<Button>();
  if (!button) return node.rect;
  // The minimum is scaled to screen pixels: a minTouchSize of 48 at scale 1.5 asks for 72. Only
  // the touch area changes, not the node's own rect.
  return node.rect.AtLeast(glm::vec2(button->minTouchSize * node.scale));
}

// The nearest button or field at or above the target, stopping at the canvas root.
void FindHandler(const UiNode& node, UiHit& hit) {
  for (GameObject* o = node.object; o; o = o->parent()) {
    if (auto* button = o->GetComponent<Button>(); button && button->enabled()) {
      // An enabled button that cannot be clicked still ends the walk, so the click does not pass
      // to a control further up. The same goes for fields and sliders below.
      if (node.interactable && button->IsClickable()) hit.button = button;
      return;
    }
    if (auto* field = o->GetComponent<InputField>(); field && field->enabled()) {
      if (node.interactable && field->interactable) hit.field = field;
      return;
    }
    if (auto* slider = o->GetComponent<Slider>(); slider && slider->enabled()) {
      if (node.interactable && slider->IsDraggable()) hit.slider = slider;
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
    if (!hit.button && !hit.field && !hit.slider) hit.blocked_by = it->object->Path();
    // The topmost target ends the search even when nothing on it handles the click; that is how a
    // panel shields what lies beneath.
    break;
  }
  // The point may have met a child of the slider, so the track comes from the slider's own node,
  // not from the target.
  if (hit.slider) {
    for (const UiNode& node : nodes) {
      if (node.object == &hit.slider->gameObject()) hit.slider_rect = node.rect;
    }
  }
  return hit;
}

std::optional<UiRect> UiEventSystem::Locate(const std::string& name) const {
  const std::vector<UiNode> nodes = LayoutCanvases(world_, screen_);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (it->alpha <= 0.0f) continue;  // faded out: laid out, but nothing a player sees
    if (it->object->name() == name || it->object->Path() == name) return it->rect;
  }
  return std::nullopt;
}

bool UiEventSystem::PointerDown(glm::vec2 pixel, int pointer) {
  const UiHit hit = HitTest(pixel);
  if (Button* previous = Release(pointer)) {
    if (auto fault = previous->Up()) log::Error(*fault);
  }
  if (hit.button) {
    hit.button->pressed = true;
    pressed_[pointer] = hit.button->gameObject().ref();
    if (auto fault = hit.button->Down()) log::Error(*fault);
  }
  dragged_.erase(pointer);
  if (hit.slider) {
    // The track is kept as it was at the press, so a layout that shifts during the drag does not
    // move the value. The press itself already sets the value.
    const SliderDrag& drag = dragged_[pointer] = {hit.slider->gameObject().ref(), hit.slider_rect};
    Drag(drag, pixel);
  }
  // Pressing anywhere but on a field takes the focus away, as on a phone keyboard.
  Focus(hit.field);
  return hit.target != nullptr;
}

void UiEventSystem::PointerMove(glm::vec2 pixel, int pointer) {
  if (auto drag = dragged_.find(pointer); drag != dragged_.end()) Drag(drag->second, pixel);
}

// The value is where the finger is across the track, 0 at its left end.
void UiEventSystem::Drag(const SliderDrag& drag, glm::vec2 pixel) {
  GameObject* object = world_.Resolve(drag.slider);
  auto* slider = object ? object->GetComponent<Slider>() : nullptr;
  // A track without width has no position to compute and would divide by zero.
  if (!slider || !slider->IsDraggable() || drag.track.size.x <= 0) return;
  // With a track starting at 200 and 400 wide, x = 300 gives 0.25. A finger beyond the ends gives
  // less than 0 or more than 1, passed to SetValue as it is.
  const float across = (pixel.x - drag.track.min.x) / drag.track.size.x;
  if (auto fault = slider->SetValue(across)) log::Error(*fault);
}

std::optional<std::string> UiEventSystem::PointerUp(glm::vec2 pixel, std::string* clicked,
                                                    int pointer) {
  if (auto drag = dragged_.find(pointer); drag != dragged_.end()) {
    // The lift's own position counts, even when no move came before it.
    Drag(drag->second, pixel);
    dragged_.erase(drag);
  }
  Button* button = Release(pointer);
  if (!button) return std::nullopt;
  if (auto fault = button->Up()) log::Error(*fault);
  // Up() has run by now wherever the finger lifted; only the click needs the same button still
  // under it. The test runs on a fresh layout, so it sees what Up() changed.
  if (HitTest(pixel).button != button) return std::nullopt;
  // Filled before the click runs, so the name is there even when the click returns a fault.
  if (clicked) *clicked = button->gameObject().Path();
  return button->Click();
}

std::optional<int> UiEventSystem::PointerOn(const GameObject& object) const {
  for (const auto& [pointer, ref] : pressed_) {
    if (ref == object.ref()) return pointer;
  }
  return std::nullopt;
}

Button* UiEventSystem::PressedButton(int pointer) const {
  auto held = pressed_.find(pointer);
  GameObject* object = held == pressed_.end() ? nullptr : world_.Resolve(held->second);
  return object ? object->GetComponent<Button>() : nullptr;
}

Button* UiEventSystem::Release(int pointer) {
  Button* button = PressedButton(pointer);
  // Erasing first makes PointerOn below see only the other pointers. With pointers 1 and 2 on one
  // button, lifting 1 leaves it pressed and lifting 2 clears it.
  pressed_.erase(pointer);
  if (button) button->pressed = PointerOn(button->gameObject()).has_value();
  return button;
}

InputField* UiEventSystem::focused() const {
  GameObject* object = world_.Resolve(focused_);
  auto* field = object ? object->GetComponent<InputField>() : nullptr;
  // The reference alone is not enough: a field whose flag was cleared elsewhere, or that went
  // inactive, no longer counts as focused.
  return field && field->focused && field->isActiveAndEnabled() ? field : nullptr;
}

void UiEventSystem::Focus(InputField* field) {
  // Clearing the old field before setting the new one lets the same field be focused twice and end
  // up focused.
  if (InputField* previous = focused()) previous->focused = false;
  focused_ = field ? field->gameObject().ref() : ObjectRef{};
  if (field) field->focused = true;
}

}  // namespace engine
