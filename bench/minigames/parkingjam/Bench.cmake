# Benchmarks of minigames/parkingjam: add an executable here (see ../../CMakeLists.txt for the pattern).
