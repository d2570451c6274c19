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
# ... and it does fail: a bus boxed in by blockers, and a ladder run backwards.
add_test(NAME parkingjam.grade_refuses_a_boxed_in_bus
         COMMAND parkingjam_grade ${CMAKE_CURRENT_SOURCE_DIR}/minigames/parkingjam/data/boxed_in.json)
add_test(NAME parkingjam.grade_refuses_a_dropping_ladder
         COMMAND parkingjam_grade --ladder ${PROJECT_SOURCE_DIR}/content/parkingjam/levels/level20.json
                 ${PROJECT_SOURCE_DIR}/content/parkingjam/levels/level01.json)
set_tests_properties(parkingjam.grade_refuses_a_boxed_in_bus parkingjam.grade_refuses_a_dropping_ladder
                     PROPERTIES WILL_FAIL TRUE)
# A million boards searched: the dev pass grades the levels, the sanitizer pass leaves it out.
set_tests_properties(parkingjam.grade_shipped_levels PROPERTIES LABELS long)
