#// clang-format off
# Parking-jam tests of game_tests.
target_sources(game_tests PRIVATE
  minigames/parkingjam/BoardRenderTest.cpp
  minigames/parkingjam/BoardSceneTest.cpp
  minigames/parkingjam/JamBoardTest.cpp
  minigames/parkingjam/JamSolverTest.cpp
)
# The grader itself over the shipped levels: it exits 1 on a level that cannot be cleared.
file(GLOB PARKINGJAM_LEVELS ${PROJECT_SOURCE_DIR}/content/parkingjam/levels/*.json)
add_test(NAME parkingjam.grade_shipped_levels COMMAND parkingjam_grade ${PARKINGJAM_LEVELS})
