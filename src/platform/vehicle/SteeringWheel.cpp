#include "platform/vehicle/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
namespace {

void SteerTouch(const Component& owner, float steer) {
  if (VehicleKit* kit = owner.services().vehicles) kit->input.SetSteer(DrivingSource::Touch, steer);
}

}  // namespace

// The finger on the wheel, among all those on the screen (another may hold GAS); the console's
// `press` holds the button with no finger, and the last pointer position steers it.
std::optional<glm::vec2> SteeringWheel::FingerOnWheel() const {
  const Button* button = gameObject().GetComponent<Button>();
  Input* input = services().input;
  if (!input || !button || !button->pressed || !button->IsClickable()) return std::nullopt;
  const std::optional<int> pointer = input->ui().PointerOn(gameObject());
  if (!pointer) return input->pointerPosition();
  return input->PointerPosition(*pointer);
}

void SteeringWheel::Update() {
  const std::optional<glm::vec2> finger = FingerOnWheel();
  if (finger && !dragging_) dragging_ = StartDrag();
  if (!finger) dragging_ = false;
  if (dragging_) {
    const float x = finger->x * services().input->screenSize().x;
    steer = std::clamp((x - centre_x_) / half_width_, -1.0f, 1.0f);
  } else {
    const float step = returnSpeed * static_cast<float>(services().clock->deltaTime());
    steer = steer > 0.0f ? std::max(0.0f, steer - step) : std::min(0.0f, steer + step);
  }
  SteerTouch(*this, steer);
  ShowTurn();
}

// The turn is where the finger is across the wheel: at its centre straight, at its rim full lock.
bool SteeringWheel::StartDrag() {
  const Input* input = services().input;
  for (const UiNode& node : LayoutCanvases(gameObject().world(), input->screenSize())) {
    if (node.object != &gameObject()) continue;
    half_width_ = std::max(node.rect.size.x * 0.5f, 1.0f);
    centre_x_ = node.rect.min.x + half_width_;
    return true;
  }
  return false;
}

void SteeringWheel::ShowTurn() {
  RectTransform* mark = Resolve(knob);
  if (!mark) return;
  const float angle = steer * maxAngle * 3.14159265f / 180.0f;
  // Canvas y grows down: the top of the rim is -radius.
  mark->anchoredPosition = {std::sin(angle) * knobRadius, -std::cos(angle) * knobRadius};
}

// Hidden (another input chosen, a menu over the HUD): the wheel lets go and stands straight.
void SteeringWheel::OnDisable() {
  dragging_ = false;
  steer = 0.0f;
  SteerTouch(*this, 0.0f);
  ShowTurn();
}

}  // namespace engine
