# Benchmarks of platform/physics: one city-sized physics step through the engine layer next to
# the bare Bullet step of the same bodies.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_executable(physics_bench platform/physics/PhysicsStepBench.cpp)
target_link_libraries(physics_bench PRIVATE platform bench_support benchmark::benchmark_main
  PkgConfig::BULLET)
