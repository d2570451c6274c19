# Benchmarks of platform/render: add an executable here (see ../../CMakeLists.txt for the pattern).
