#pragma once

#include <memory>

#include "platform/scene/ObjectRef.h"
#include "platform/vehicle/DrivingInput.h"

namespace engine {

class Navigation;

// How a phone player drives; desktop keys and gamepads work in every mode.
enum class MobileInput { TouchButtons, SteeringWheel, Gyro };

// Maximum volumes 0..1 of the sounds every vehicle shares.
struct VehicleSoundVolumes {
  float brake = 0.5f;
  float crash = 1.0f;
  float gearShift = 0.3f;
  float wind = 0.2f;
};

// The chase camera that follows the player's vehicle.
struct DrivingCameraSettings {
  ObjectRef target;        // the object it follows; empty: it stays where it is
  float farClip = 500.0f;  // metres; 0 draws nothing (the interior view hides the outside)
};

// The vehicle controller kit's global state, one per running game (a service): sound volumes,
// mobile input mode, driving camera, the active player vehicle and the driving input it reads.
struct VehicleKit {
  VehicleSoundVolumes sounds;
  MobileInput mobileInput = MobileInput::TouchButtons;
  DrivingCameraSettings camera;
  // The vehicle the driving input steers. A vehicle controller claims it when it is enabled and
  // the slot is empty (or names a vehicle that is gone); the game may set it at any time.
  ObjectRef playerVehicle;
  DrivingInput input;
  // The autopilot's mesh from its last drive, kept for the next drive over the same roads. Owned
  // here, by the running game, so two games in one process never share it.
  std::shared_ptr<Navigation> autopilotMesh;
};

}  // namespace engine
