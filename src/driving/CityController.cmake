#// clang-format off
target_sources(game PRIVATE
  driving/GameplayManager.cpp
  driving/GameplayManagerHud.cpp
  driving/GameplayManagerScene.cpp
  driving/GameplaySoundController.cpp
  driving/GameplayTypes.cpp
  driving/RaceStart.cpp
)
