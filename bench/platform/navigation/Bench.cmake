# Benchmarks of platform/navigation: add an executable here (see ../../CMakeLists.txt for the pattern).
