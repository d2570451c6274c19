#// clang-format off
# The traffic's cost: a path follower per vehicle and step against a bare loop, and the city frame
# with all its traffic.
add_executable(traffic_bench traffic/TrafficBench.cpp)
target_link_libraries(traffic_bench PRIVATE bench_game benchmark::benchmark_main)
