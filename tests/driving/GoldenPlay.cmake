# Plays Career level 0 with the binary's level bot twice, in two processes, and fails unless both
# runs print the same state hash and it is the one stored in GOLDEN (with BUSGAME_GOLDEN_UPDATE
# set, the two runs are only compared with each other: the in-process test stores the hash).
set(hashes "")
foreach(run 1 2)
  execute_process(COMMAND ${GAME} --headless --play Career 0 --state-hash
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run}: the bot did not win (exit ${code})\n${out}${err}")
  endif()
  string(REGEX MATCH "state hash ([0-9a-f]+)" line "${out}")
  if(NOT line)
    message(FATAL_ERROR "run ${run}: no state hash printed\n${out}")
  endif()
  message("run ${run}: state hash ${CMAKE_MATCH_1}")
  list(APPEND hashes ${CMAKE_MATCH_1})
endforeach()
list(GET hashes 0 first)
list(GET hashes 1 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two processes hashed differently: ${first} and ${second}")
endif()
if("$ENV{BUSGAME_GOLDEN_UPDATE}" STREQUAL "" OR "$ENV{BUSGAME_GOLDEN_UPDATE}" STREQUAL "0")
  file(STRINGS ${GOLDEN} stored LIMIT_COUNT 1)
  if(NOT stored STREQUAL first)
    message(FATAL_ERROR "the play hashed ${first}, the stored hash is '${stored}' (${GOLDEN}); if "
                        "the change is meant to move it: BUSGAME_GOLDEN_UPDATE=1 ctest --preset dev -R Golden")
  endif()
endif()
