#// clang-format off
# Offroad scene tests of game_tests: the controller, its stops and the level endings.
target_sources(game_tests PRIVATE
  offroad/OffroadControllerTest.cpp
  offroad/OffroadLevelEndTest.cpp
)
