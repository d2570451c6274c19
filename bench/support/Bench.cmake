#// clang-format off
# What the game's benchmarks share: the headless game booted as the app starts, its peak memory
# and its speed against real time.
add_library(bench_game STATIC support/BenchGame.cpp)
target_include_directories(bench_game PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bench_game PUBLIC game benchmark::benchmark)
target_compile_definitions(bench_game PRIVATE BUSGAME_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
