#// clang-format off
# An overload level played headless through its real scene by the bot.
add_executable(overload_level_bench minigames/overload/OverloadLevelBench.cpp)
target_link_libraries(overload_level_bench PRIVATE bench_game benchmark::benchmark_main)
