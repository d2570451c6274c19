#// clang-format off
target_sources(game_tests PRIVATE
  driving/BusDrivingTest.cpp
  driving/BusLampsTest.cpp
  driving/BusLevelGoalsTest.cpp
  driving/BusSceneFileTest.cpp
  driving/BusScoreAnimationTest.cpp
)
