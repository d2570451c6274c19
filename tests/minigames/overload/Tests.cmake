#// clang-format off
# Overload-passenger tests of game_tests.
target_sources(game_tests PRIVATE
  minigames/overload/DropLevelTest.cpp
  minigames/overload/LevelFlowTest.cpp
  minigames/overload/LevelNoticesTest.cpp
  minigames/overload/OverloadRulesTest.cpp
  minigames/overload/PickupLevelTest.cpp
)
# Every level won through its real scene by the grader's own schedule, each harder than the one
# before of its kind. It plays a few hundred levels headless: the dev pass runs it.
add_test(NAME overload.grade_shipped_levels COMMAND overload_grade --ladder)
set_tests_properties(overload.grade_shipped_levels PROPERTIES LABELS long TIMEOUT 1500)
