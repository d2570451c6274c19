# Fuzz targets: the promo feed parser. With clang, a libFuzzer build; everywhere, a bounded
# mutation loop over the seed corpus that CI runs for a few seconds (under the sanitizers in
# the sanitizer pass).
add_executable(promo_feed_fuzz_loop fuzz/PromoFeedFuzz.cpp fuzz/MutationLoop.cpp)
target_link_libraries(promo_feed_fuzz_loop PRIVATE game)
add_test(NAME fuzz.promo_feed
         COMMAND promo_feed_fuzz_loop ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/promo_feed 1000000 8)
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
