#// clang-format off
target_sources(game_tests PRIVATE
  driving/StopScene.cpp
  driving/StandInScene.cpp
  driving/DrivingSceneSeamTest.cpp
  driving/BoardingTest.cpp
  driving/DropOffTest.cpp
  driving/FinishTest.cpp
)
