/*
 * Turns device tilt into touch steering every frame and centres that steering when disabled.
 */
#include "platform/vehicle/TiltSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
namespace {

void SteerTouch(const Component& owner, float steer) {
  if (VehicleKit* kit = owner.services().vehicles) kit->input.SetSteer(DrivingSource::Touch, steer);
}

}  // namespace

void TiltSteering::Update() {
  const Input* input = services().input;
  if (!input) return;
  const float tilt = input->Tilt();
  // Steering grows from zero at the dead zone's edge: tilt -0.25 leaves 0.2 beyond 0.05, times 1.5
  // steers -0.3.
  const float beyond = std::max(std::abs(tilt) - deadZone, 0.0f);
  SteerTouch(*this, std::clamp(std::copysign(beyond * sensitivity, tilt), -1.0f, 1.0f));
}

void TiltSteering::OnDisable() { SteerTouch(*this, 0.0f); }

}  // namespace engine
