#// clang-format off
# Parking-jam tests of game_tests.
target_sources(game_tests PRIVATE
  minigames/parkingjam/BoardRenderTest.cpp
  minigames/parkingjam/BoardSceneTest.cpp
  minigames/parkingjam/JamBoardTest.cpp
  minigames/parkingjam/JamSolverTest.cpp
)
# The grader itself over the shipped levels, in order: it exits 1 on a level that cannot be
# cleared or one much easier than the level before.
file(GLOB PARKINGJAM_LEVELS ${PROJECT_SOURCE_DIR}/content/parkingjam/levels/*.json)
# The later levels need repositioning: at least ten of them, the hardest five swipes beyond its buses.
add_test(NAME parkingjam.grade_shipped_levels
         COMMAND parkingjam_grade --ladder --repositioning 10,5 ${PARKINGJAM_LEVELS})
# ... and it does fail: a bus boxed in by blockers (exit 1), and a ladder run backwards.
function(add_grader_test name expect_exit expect_text)
  string(REPLACE ";" "|" args "${ARGN}")
  add_test(NAME parkingjam.${name}
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:parkingjam_grade> "-DARGS=${args}"
                   -DEXPECT_EXIT=${expect_exit} "-DEXPECT_TEXT=${expect_text}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/minigames/parkingjam/ExpectGrade.cmake)
endfunction()
add_grader_test(grade_refuses_a_boxed_in_bus 1 "UNSOLVABLE: cannot be cleared"
                ${CMAKE_CURRENT_SOURCE_DIR}/minigames/parkingjam/data/boxed_in.json)
# A lot the search cannot finish is undecided (exit 3), never "cannot be cleared"; a lot that
# truly cannot be cleared still fails the run beside it.
add_grader_test(grade_tells_the_search_limit 3 "UNDECIDED: search limit reached"
                --limit 100 ${PROJECT_SOURCE_DIR}/content/parkingjam/levels/level30.json)
add_grader_test(grade_cannot_be_cleared_wins_over_the_limit 1 "UNSOLVABLE: cannot be cleared"
                --limit 100 ${PROJECT_SOURCE_DIR}/content/parkingjam/levels/level30.json
                ${CMAKE_CURRENT_SOURCE_DIR}/minigames/parkingjam/data/boxed_in.json)
add_test(NAME parkingjam.grade_refuses_a_dropping_ladder
         COMMAND parkingjam_grade --ladder ${PROJECT_SOURCE_DIR}/content/parkingjam/levels/level20.json
                 ${PROJECT_SOURCE_DIR}/content/parkingjam/levels/level01.json)
set_tests_properties(parkingjam.grade_refuses_a_dropping_ladder PROPERTIES WILL_FAIL TRUE)
# A million boards searched: the dev pass grades the levels, the sanitizer pass leaves it out.
set_tests_properties(parkingjam.grade_shipped_levels PROPERTIES LABELS long)
# The command line: the first lot cleared by the bot, and a lot that does not exist refused.
add_test(NAME parkingjam.play_first_lot COMMAND busgame --headless --play ParkingJam 1)
set_tests_properties(parkingjam.play_first_lot PROPERTIES PASS_REGULAR_EXPRESSION "lot cleared")
add_test(NAME parkingjam.play_refuses_lot_31 COMMAND busgame --headless --play ParkingJam 31)
set_tests_properties(parkingjam.play_refuses_lot_31 PROPERTIES PASS_REGULAR_EXPRESSION "--play ParkingJam expects a lot 1..30")
