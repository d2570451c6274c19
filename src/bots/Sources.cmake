#// clang-format off
# The bots that play the game headless as a player would, for the command line, the tests and
# the benchmarks: above every scene, beside main.cpp.
target_sources(game PRIVATE
  bots/BotHarness.cpp
  bots/FunLevelBot.cpp
  bots/HashedPlay.cpp
  bots/JamBot.cpp
  bots/LevelBot.cpp
  bots/OffroadLevelBot.cpp
  bots/OverloadBot.cpp
)
