#// clang-format off
# What the benchmarks share. bench_support: the engine step timed beside the bare library's, for
# the platform's benchmarks too (no game code). bench_game: the headless game booted as the app
# starts, its peak memory and its speed against real time.
add_library(bench_support INTERFACE)
target_include_directories(bench_support INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bench_support INTERFACE benchmark::benchmark)
add_library(bench_game STATIC support/BenchGame.cpp)
target_link_libraries(bench_game PUBLIC game bench_support)
# The headless phone set-up the tests use too (a header of their support).
target_include_directories(bench_game PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_game PRIVATE BUSGAME_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
