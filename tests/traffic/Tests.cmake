#// clang-format off
# Traffic and pedestrians of game_tests.
target_sources(game_tests PRIVATE
  traffic/FollowerTest.cpp
  traffic/CityTrafficSceneTest.cpp
  traffic/NodePathTest.cpp
  traffic/TrafficZonesTest.cpp
)

# Ten minutes of the city's traffic, checked at every step: a binary of its own, labelled
# "long" like the bot's level plays.
add_executable(traffic_long_tests traffic/CityTrafficTest.cpp)
target_link_libraries(traffic_long_tests PRIVATE test_support GTest::gtest_main)
gtest_discover_tests(traffic_long_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS long TIMEOUT 900)
