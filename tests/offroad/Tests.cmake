#// clang-format off
# Offroad scene tests of game_tests: the controller, its stops and the level endings.
target_sources(game_tests PRIVATE
  offroad/OffroadControllerTest.cpp
  offroad/OffroadLevelEndTest.cpp
  offroad/OffroadRoundTripTest.cpp
  offroad/OffroadSceneFileTest.cpp
  offroad/OffroadViewsTest.cpp
)
# Every offroad level and the free drive played by the bot, each from a fresh game: "long".
add_executable(offroad_bot_tests offroad/OffroadBotTest.cpp)
target_link_libraries(offroad_bot_tests PRIVATE test_support GTest::gtest_main)
gtest_discover_tests(offroad_bot_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS long TIMEOUT 600)
# The command line: the free drive played to its end, and a level out of range refused.
add_test(NAME offroad.play_free COMMAND busgame --headless --play OffroadFree)
set_tests_properties(offroad.play_free PROPERTIES LABELS long PASS_REGULAR_EXPRESSION "the free drive's end")
add_test(NAME offroad.play_refuses_level_15 COMMAND busgame --headless --play Offroad 15)
set_tests_properties(offroad.play_refuses_level_15 PROPERTIES PASS_REGULAR_EXPRESSION "--play Offroad expects a level 0..14")
