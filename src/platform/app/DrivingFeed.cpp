/*
 * Copies the held actions and analogue axes from the input layer into the driving input, with
 * keyboard and gamepad written as separate sources.
 */
#include "platform/app/DrivingFeed.h"

#include <array>
#include <utility>

#include "platform/input/Input.h"
#include "platform/vehicle/DrivingInput.h"

namespace engine {

void FeedDriving(const Input& input, DrivingInput& driving) {
  constexpr std::array<std::pair<InputAction, DrivingKey>, 5> kKeys = {{
      {InputAction::Throttle, DrivingKey::Accelerate},
      {InputAction::Brake, DrivingKey::Brake},
      {InputAction::SteerLeft, DrivingKey::Left},
      {InputAction::SteerRight, DrivingKey::Right},
      {InputAction::Handbrake, DrivingKey::Handbrake},
  }};
  // Released keys are written too, as false, on both sources; passing on only the held ones would
  // never report a release.
  for (const auto& [action, key] : kKeys) {
    driving.SetKey(DrivingSource::Keyboard, key, input.KeyHeld(action));
    driving.SetKey(DrivingSource::Gamepad, key, input.ButtonHeld(action));
  }
  driving.SetSteer(DrivingSource::Gamepad, input.PadAxisValue(PadAxis::LeftX));
  driving.SetPedals(DrivingSource::Gamepad, input.PadAxisValue(PadAxis::TriggerRight),
                    input.PadAxisValue(PadAxis::TriggerLeft));
}

}  // namespace engine
