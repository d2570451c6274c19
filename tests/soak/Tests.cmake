#// clang-format off
# Crash and soak tests: the real binary killed and hammered from outside. The `soak` label marks
# the long variants, which the CI passes leave out (run them with `ctest --preset soak`).
add_executable(prefs_kill_loop soak/PrefsKillLoop.cpp)
target_link_libraries(prefs_kill_loop PRIVATE SQLite::SQLite3 busgame_warnings)
add_test(NAME soak.prefs_kill_loop
         COMMAND prefs_kill_loop $<TARGET_FILE:busgame> ${CMAKE_CURRENT_BINARY_DIR}/kill_loop 50)
add_test(NAME soak.prefs_kill_loop_1000
         COMMAND prefs_kill_loop $<TARGET_FILE:busgame> ${CMAKE_CURRENT_BINARY_DIR}/kill_loop_1000 1000)
set_tests_properties(soak.prefs_kill_loop_1000 PROPERTIES LABELS "long;soak" TIMEOUT 3600)

add_executable(monkey_soak soak/MonkeySoak.cpp)
target_link_libraries(monkey_soak PRIVATE test_support)
add_test(NAME soak.monkey COMMAND monkey_soak 60)
add_test(NAME soak.monkey_15_minutes COMMAND monkey_soak 900)
set_tests_properties(soak.monkey PROPERTIES TIMEOUT 600)
set_tests_properties(soak.monkey_15_minutes PROPERTIES LABELS "long;soak" TIMEOUT 1800)
