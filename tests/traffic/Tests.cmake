#// clang-format off
# Traffic and pedestrians of game_tests.
target_sources(game_tests PRIVATE
  traffic/FollowerTest.cpp
  traffic/NodePathTest.cpp
  traffic/TrafficZonesTest.cpp
)
