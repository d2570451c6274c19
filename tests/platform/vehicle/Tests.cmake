#// clang-format off
# vehicle tests of platform_tests. (Do not run clang-format on this file: it is CMake.)
target_sources(platform_tests PRIVATE
  platform/vehicle/AutopilotTest.cpp
  platform/vehicle/DrivingInputTest.cpp
  platform/vehicle/VehicleCommandsTest.cpp
  platform/vehicle/VehicleControllerTest.cpp
  platform/vehicle/VehicleSceneFileTest.cpp
)
