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
