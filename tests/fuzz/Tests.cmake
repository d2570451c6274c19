#// clang-format off
# Mutation loops over the scene loader, the parking-jam level reader, console lines, remote-value
# answers and the analytics queue file, bounded in iterations and seconds; the sanitizer pass
# runs them under ASan and UBSan. A saved fuzz_TARGET.last or fuzz_TARGET.slow replays with
# --replay FILE.
foreach(target SceneLoader JamLevel Console RemoteAnswer AnalyticsQueue)
  add_executable(fuzz_${target} fuzz/FuzzLoop.cpp fuzz/GameTextDictionary.cpp fuzz/Fuzz${target}.cpp)
  target_link_libraries(fuzz_${target} PRIVATE test_support)
  target_include_directories(fuzz_${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endforeach()
set(FUZZ_RUNS ${CMAKE_CURRENT_BINARY_DIR}/fuzz_runs)
file(MAKE_DIRECTORY ${FUZZ_RUNS})
add_test(NAME fuzz.scene_loader
         COMMAND fuzz_SceneLoader --iterations 20000 --seconds 40 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/scene
                 ${PROJECT_SOURCE_DIR}/content/scenes/splash.json
                 ${PROJECT_SOURCE_DIR}/content/scenes/menuparking.json
                 ${PROJECT_SOURCE_DIR}/content/scenes/parkingjam_splash.json
         WORKING_DIRECTORY ${FUZZ_RUNS})
add_test(NAME fuzz.parkingjam_level
         COMMAND fuzz_JamLevel --iterations 50000 --seconds 30 ${PROJECT_SOURCE_DIR}/content/parkingjam/levels
                 ${CMAKE_CURRENT_SOURCE_DIR}/minigames/parkingjam/data
         WORKING_DIRECTORY ${FUZZ_RUNS})
add_test(NAME fuzz.console_lines
         COMMAND fuzz_Console --iterations 400 --seconds 45 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/console
                 ${CMAKE_CURRENT_SOURCE_DIR}/scripts
         WORKING_DIRECTORY ${FUZZ_RUNS})
add_test(NAME fuzz.remote_answer
         COMMAND fuzz_RemoteAnswer --iterations 20000 --seconds 6 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/remote_answer
         WORKING_DIRECTORY ${FUZZ_RUNS})
add_test(NAME fuzz.analytics_queue
         COMMAND fuzz_AnalyticsQueue --iterations 5000 --seconds 5 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/analytics_queue
         WORKING_DIRECTORY ${FUZZ_RUNS})

# The promo feed parser: with clang, a libFuzzer build too; everywhere, the same bounded
# mutation loop over its seed corpus, which CI runs for a few seconds.
add_executable(promo_feed_fuzz_loop fuzz/FuzzLoop.cpp fuzz/PromoFeedDictionary.cpp fuzz/PromoFeedFuzz.cpp)
target_link_libraries(promo_feed_fuzz_loop PRIVATE game)
target_include_directories(promo_feed_fuzz_loop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_test(NAME fuzz.promo_feed
         COMMAND promo_feed_fuzz_loop --iterations 1000000 --seconds 8 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/promo_feed
         WORKING_DIRECTORY ${FUZZ_RUNS})
set_tests_properties(fuzz.promo_feed PROPERTIES TIMEOUT 60)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(promo_feed_fuzzer fuzz/PromoFeedFuzz.cpp)
  target_compile_options(promo_feed_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_libraries(promo_feed_fuzzer PRIVATE game -fsanitize=fuzzer)
  # New inputs go to the first folder: the build's, never the seeds in the source tree.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz_corpus)
  add_test(NAME fuzz.promo_feed_libfuzzer
           COMMAND promo_feed_fuzzer -max_total_time=8 -rss_limit_mb=1024
                   ${CMAKE_CURRENT_BINARY_DIR}/fuzz_corpus
                   ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/promo_feed)
endif()
