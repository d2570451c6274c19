# Runs GAME headless on each of SCRIPTS (comma-separated) in turn, all on one store file under
# WORK, and checks each exit code against EXPECT_EXIT. With GARBAGE_STORE the store file starts
# as random bytes, and afterwards that file must still exist, moved aside and unchanged.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(store "${WORK}/prefs.sqlite")
set(garbage "this is not a database\n\x01\x02 garbage garbage garbage garbage garbage\n")
if(GARBAGE_STORE)
  string(REPEAT "${garbage}" 64 garbage)
  file(WRITE "${store}" "${garbage}")
endif()

string(REPLACE "," ";" scripts "${SCRIPTS}")
foreach(script IN LISTS scripts)
  execute_process(COMMAND "${GAME}" --headless --script "${script}" --prefs "${store}"
                  RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${script}:\n${out}")
  if(NOT exit_code EQUAL EXPECT_EXIT)
    message(FATAL_ERROR "${script}: exit ${exit_code}, expected ${EXPECT_EXIT}\n${err}")
  endif()
endforeach()

if(GARBAGE_STORE)
  file(GLOB kept "${WORK}/prefs.sqlite.corrupt-*")
  list(FILTER kept EXCLUDE REGEX "-(wal|shm|journal)$")
  list(LENGTH kept count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected the damaged store moved aside once, found: ${kept}")
  endif()
  file(READ "${kept}" content)
  if(NOT content STREQUAL garbage)
    message(FATAL_ERROR "the moved-aside store file changed")
  endif()
endif()
