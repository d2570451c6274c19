#// clang-format off
target_sources(game PRIVATE
  driving/BusTypes.cpp
  driving/Bus.cpp
  driving/Checkpoints.cpp
  driving/CoinCollecting.cpp
  driving/Player.cpp
  driving/ScoreAnimation.cpp
  driving/drawPath.cpp
)
