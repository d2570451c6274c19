#// clang-format off
# A whole Career level of the city, played by the bot headless.
add_executable(city_level_bench driving/CityLevelBench.cpp)
target_link_libraries(city_level_bench PRIVATE game benchmark::benchmark_main)
target_compile_definitions(city_level_bench PRIVATE BUSGAME_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
