#// clang-format off
# Vehicle sources of the platform library: the vehicle controller kit on Bullet's raycast vehicle.
target_sources(platform PRIVATE
  platform/vehicle/Autopilot.cpp
  platform/vehicle/Dashboard.cpp
  platform/vehicle/DrivingCamera.cpp
  platform/vehicle/DrivingInput.cpp
  platform/vehicle/EngineRevs.cpp
  platform/vehicle/EngineSound.cpp
  platform/vehicle/SteeringWheel.cpp
  platform/vehicle/TiltSteering.cpp
  platform/vehicle/TouchDrivingButton.cpp
  platform/vehicle/VehicleCommands.cpp
  platform/vehicle/VehicleController.cpp
  platform/vehicle/VehicleTypes.cpp
  platform/vehicle/WheelRaycaster.cpp
)
