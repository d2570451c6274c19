#// clang-format off
target_sources(game_tests PRIVATE
  driving/CitySceneLoadTest.cpp
  driving/DrivingKeysTest.cpp
  driving/DrivingSoundTest.cpp
)
# The bound keys and buttons arrive as SDL's own events.
target_link_libraries(game_tests PRIVATE SDL2::SDL2)
