# navigation tests of platform_tests.
target_sources(platform_tests PRIVATE
  platform/navigation/NavigationTest.cpp
  platform/navigation/NavMeshAgentTest.cpp
  platform/navigation/NavMeshBakeTest.cpp
  platform/navigation/NavMeshConfigTest.cpp
  platform/navigation/NavMeshObstacleTest.cpp
  platform/navigation/WaypointMoverTest.cpp
)
# The agent test reads the Detour crowd settings an agent's fields map to.
target_link_libraries(platform_tests PRIVATE RecastNavigation::DetourCrowd)
