#// clang-format off
# Every city level played by the bot: minutes of game time each, so a binary of its own, labelled
# "long" (the sanitizer pass leaves it out; the flow tests above run there).
add_executable(bot_tests driving/AllLevelsTest.cpp)
target_link_libraries(bot_tests PRIVATE test_support GTest::gtest_main)
gtest_discover_tests(bot_tests DISCOVERY_TIMEOUT 30 PROPERTIES LABELS long TIMEOUT 900)
