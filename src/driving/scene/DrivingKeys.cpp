#include "driving/scene/DrivingKeys.h"

#include <array>
#include <utility>

#include "platform/input/Input.h"

namespace driving_scene {
namespace {

void Run(const std::function<void()>& operation) {
  if (operation) operation();
}

}  // namespace

void DrivingKeys::Read(const engine::Input* input) {
  if (!input) return;
  using engine::InputAction;
  const bool paused = ops_.paused && ops_.paused();
  if (input->Pressed(InputAction::Pause)) {
    ReadHorn(false);
    if (paused) {
      Run(ops_.resume);
      return;
    }
    if (ops_.driving && ops_.driving()) Run(ops_.pause);
    return;
  }
  const bool driving = !paused && ops_.driving && ops_.driving();
  ReadHorn(driving && input->Held(InputAction::Horn));
  if (!driving) return;
  const std::array<std::pair<InputAction, const std::function<void()>*>, 5> presses = {{
      {InputAction::Lights, &ops_.lights},
      {InputAction::IndicatorLeft, &ops_.indicatorLeft},
      {InputAction::IndicatorRight, &ops_.indicatorRight},
      {InputAction::Hazard, &ops_.hazard},
      {InputAction::Camera, &ops_.camera},
  }};
  for (const auto& [action, operation] : presses) {
    if (input->Pressed(action)) Run(*operation);
  }
}

// The horn follows the key's hold, as the HUD button's down and up; a horn the finger sounds
// is not silenced by a key that was never pressed.
void DrivingKeys::ReadHorn(bool held) {
  if (held == horn_held_) return;
  horn_held_ = held;
  if (ops_.horn) ops_.horn(held);
}

}  // namespace driving_scene
