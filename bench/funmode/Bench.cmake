#// clang-format off
# A short level of the fun scene, played by the fun bot headless.
add_executable(fun_level_bench funmode/FunLevelBench.cpp)
target_link_libraries(fun_level_bench PRIVATE bench_game benchmark::benchmark_main)
