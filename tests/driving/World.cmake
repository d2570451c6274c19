#// clang-format off
# The city world: level layout and drivable routes.
target_sources(game_tests PRIVATE
  driving/CityNavMeshTest.cpp
  driving/CityWorldTest.cpp
)
