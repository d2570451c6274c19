#// clang-format off
target_sources(game PRIVATE
  driving/GameplayTypes.cpp
)
