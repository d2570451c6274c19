#// clang-format off
target_sources(game PRIVATE
  driving/StopTypes.cpp
)
