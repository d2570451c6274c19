# Benchmarks of platform/render: the city frame's CPU cost and the offscreen GL frame rate.
add_executable(render_bench platform/render/RenderBench.cpp)
target_link_libraries(render_bench PRIVATE platform PkgConfig::EPOXY benchmark::benchmark_main)
target_compile_definitions(render_bench
                           PRIVATE RENDER_BENCH_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
