# Benchmarks of platform/physics: add an executable here (see ../../CMakeLists.txt for the pattern).
