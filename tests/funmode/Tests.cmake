#// clang-format off
# Fun scene tests of game_tests: the controller and the short levels.
target_sources(game_tests PRIVATE
  funmode/FunRoundTripTest.cpp
  funmode/FunSceneFileTest.cpp
  funmode/FunSceneManagerTest.cpp
  funmode/FunStartTest.cpp
  funmode/FunViewsTest.cpp
  funmode/ShortLevelsTest.cpp
)
# All nine short levels played by the bot, one visit and each from a fresh scene: labelled "long".
add_executable(fun_bot_tests funmode/FunBotTest.cpp)
target_link_libraries(fun_bot_tests PRIVATE test_support GTest::gtest_main)
gtest_discover_tests(fun_bot_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS long TIMEOUT 600)
