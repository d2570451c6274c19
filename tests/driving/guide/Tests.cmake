#// clang-format off
target_sources(game_tests PRIVATE driving/guide/GoalGuideTest.cpp)
