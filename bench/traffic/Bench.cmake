#// clang-format off
# The traffic's cost: a path follower per vehicle and step against a bare loop, and the city frame
# with all its traffic.
add_executable(traffic_bench traffic/TrafficBench.cpp)
target_link_libraries(traffic_bench PRIVATE game benchmark::benchmark_main)
target_compile_definitions(traffic_bench PRIVATE BUSGAME_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
