#// clang-format off
# vehicle tests of platform_tests. (Do not run clang-format on this file: it is CMake.)
target_sources(platform_tests PRIVATE
  platform/vehicle/AutopilotTest.cpp
  platform/vehicle/DrivingCameraTest.cpp
  platform/vehicle/DrivingInputTest.cpp
  platform/vehicle/EngineRevsTest.cpp
  platform/vehicle/VehicleCommandsTest.cpp
  platform/vehicle/VehicleControllerTest.cpp
  platform/vehicle/VehicleSceneFileTest.cpp
  platform/vehicle/WheelRaycasterTest.cpp
)
# The wheel ray test builds a bare Bullet world.
pkg_check_modules(BULLET_FOR_TESTS REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(platform_tests PRIVATE PkgConfig::BULLET_FOR_TESTS)
