# Benchmarks of platform/scene: many objects destroyed in one frame, as traffic does.
add_executable(scene_bench platform/scene/DestroyBench.cpp)
target_link_libraries(scene_bench PRIVATE platform benchmark::benchmark_main)
