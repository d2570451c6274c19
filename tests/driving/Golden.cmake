#// clang-format off
# Golden determinism of a level played by the bot: in one process (game_tests), and in two (the
# binary run twice with --state-hash, both compared with the stored hash).
target_sources(game_tests PRIVATE driving/GoldenPlayTest.cpp)
target_compile_definitions(game_tests PRIVATE BUSGAME_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
add_test(NAME GoldenDeterminism.CareerPlayHashesAlikeInTwoProcesses
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:busgame>
                 -DGOLDEN=${CMAKE_CURRENT_SOURCE_DIR}/golden/career_0_bot.hash
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/driving/GoldenPlay.cmake)
