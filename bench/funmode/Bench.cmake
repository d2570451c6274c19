#// clang-format off
# A short level of the fun scene, played by the fun bot headless.
add_executable(fun_level_bench funmode/FunLevelBench.cpp)
target_link_libraries(fun_level_bench PRIVATE game benchmark::benchmark_main)
target_compile_definitions(fun_level_bench PRIVATE BUSGAME_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
