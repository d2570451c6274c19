#// clang-format off
# Benchmarks of platform/navigation: the navmesh build of a street grid, and one frame of a
# 50-agent crowd through the engine layer next to the bare Detour crowd.
add_executable(navigation_bench platform/navigation/CrowdBench.cpp
  platform/navigation/CityNavMeshBench.cpp)
target_link_libraries(navigation_bench PRIVATE platform benchmark::benchmark_main
  RecastNavigation::Recast RecastNavigation::Detour RecastNavigation::DetourCrowd)
