# navigation tests of platform_tests.
target_sources(platform_tests PRIVATE
  platform/navigation/NavigationTest.cpp
  platform/navigation/NavMeshAgentTest.cpp
  platform/navigation/NavMeshBakeTest.cpp
  platform/navigation/NavMeshConfigTest.cpp
  platform/navigation/NavMeshObstacleTest.cpp
  platform/navigation/WaypointMoverTest.cpp
)
