#// clang-format off
# Offroad levels played by the offroad bot headless, and the height field's contact cost per
# physics step beside bare Bullet on the same hills.
add_executable(offroad_level_bench offroad/OffroadLevelBench.cpp)
target_link_libraries(offroad_level_bench PRIVATE bench_game benchmark::benchmark_main)
add_executable(terrain_contact_bench offroad/TerrainContactBench.cpp)
target_link_libraries(terrain_contact_bench PRIVATE platform bench_support benchmark::benchmark_main
  PkgConfig::BULLET)
