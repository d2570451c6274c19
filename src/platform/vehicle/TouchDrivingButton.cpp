#include "platform/vehicle/TouchDrivingButton.h"

#include <fmt/format.h>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {

void TouchDrivingButton::Awake() {
  known_ = DrivingKeyNamed(key).has_value();
  if (!known_) {
    log::Error(
        fmt::format("TouchDrivingButton on \"{}\": key \"{}\" is not accelerate, brake, "
                    "left, right or handbrake",
                    gameObject().Path(), key));
  }
}

void TouchDrivingButton::Update() {
  const Button* button = gameObject().GetComponent<Button>();
  Hold(button && button->IsClickable() && (button->pressed || FingerAlreadyOn(*button)));
}

// A finger that went down before the control took touches (a thumb already on GAS as the HUD
// fades in) holds it from the moment it does: the player need not lift it and press again. A
// finger holding another button (the other thumb on the wheel) is that button's.
bool TouchDrivingButton::FingerAlreadyOn(const Button& button) const {
  Input* input = services().input;
  if (!input) return false;
  for (const auto& [pointer, at] : input->heldPointers()) {
    if (input->ui().HoldsAButton(pointer)) continue;
    if (input->ui().HitTest(at * input->screenSize()).button == &button) return true;
  }
  return false;
}

// A hidden control lets go: the HUD going away behind a menu must not leave the pedal down.
void TouchDrivingButton::OnDisable() { Hold(false); }

void TouchDrivingButton::Hold(bool down) {
  if (!known_ || down == held_ || !services().vehicles) return;
  held_ = down;
  services().vehicles->input.SetKey(DrivingSource::Touch, *DrivingKeyNamed(key), down);
}

}  // namespace engine
