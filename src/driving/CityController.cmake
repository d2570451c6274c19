#// clang-format off
target_sources(game PRIVATE
  driving/GameplayManager.cpp
  driving/GameplaySoundController.cpp
  driving/GameplayTypes.cpp
)
