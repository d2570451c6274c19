# Runs the parking-jam grader on ARGS (arguments joined by "|") and fails unless it exits
# EXPECT_EXIT and its output holds EXPECT_TEXT.
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND ${TOOL} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "parkingjam_grade exited ${code}, expected ${EXPECT_EXIT}")
endif()
string(FIND "${out}" "${EXPECT_TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "parkingjam_grade did not say \"${EXPECT_TEXT}\"")
endif()
