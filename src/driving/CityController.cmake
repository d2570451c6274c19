#// clang-format off
target_sources(game PRIVATE
  driving/GameplayManager.cpp
  driving/GameplayManagerHud.cpp
  driving/GameplaySoundController.cpp
  driving/GameplayTypes.cpp
)
