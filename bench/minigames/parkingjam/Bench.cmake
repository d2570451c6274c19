# The parking-jam level grader over the shipped levels.
add_executable(parkingjam_bench minigames/parkingjam/JamSolverBench.cpp)
target_link_libraries(parkingjam_bench PRIVATE parkingjam_rules fmt::fmt benchmark::benchmark_main)
target_compile_definitions(parkingjam_bench PRIVATE BUSGAME_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
# A lot cleared headless through the real board by its bot.
add_executable(jam_lot_bench minigames/parkingjam/JamLotBench.cpp)
target_link_libraries(jam_lot_bench PRIVATE bench_game benchmark::benchmark_main)
