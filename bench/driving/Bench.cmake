#// clang-format off
# A whole Career level of the city, played by the bot headless.
add_executable(city_level_bench driving/CityLevelBench.cpp)
target_link_libraries(city_level_bench PRIVATE bench_game benchmark::benchmark_main)
