#include "platform/vehicle/TouchDrivingButton.h"

#include <fmt/format.h>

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
  Hold(button && button->pressed && button->IsClickable());
}

// A hidden control lets go: the HUD going away behind a menu must not leave the pedal down.
void TouchDrivingButton::OnDisable() { Hold(false); }

void TouchDrivingButton::Hold(bool down) {
  if (!known_ || down == held_ || !services().vehicles) return;
  held_ = down;
  services().vehicles->input.SetKey(DrivingSource::Touch, *DrivingKeyNamed(key), down);
}

}  // namespace engine
