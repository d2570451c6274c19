# The shared libraries the loader maps when the game starts (what ldd lists) must not include
# those the game opens on first use: a headless run never needs them. GAME, ON_DEMAND (names).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 ${GAME}
                OUTPUT_VARIABLE mapped RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot list the libraries of ${GAME}")
endif()
foreach(library IN LISTS ON_DEMAND)
  if(mapped MATCHES "${library}")
    message(FATAL_ERROR "${library} is mapped at start, though the game opens it on first use:\n${mapped}")
  endif()
endforeach()
# Nor does a headless run open them later: from the splash into the menu (SCRIPT), none is
# loaded on the way (the loader's own log names each library opened after start).
if(SCRIPT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files
                          ${GAME} --headless --prefs :memory: --script ${SCRIPT}
                  OUTPUT_QUIET ERROR_VARIABLE loaded RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the headless run of ${SCRIPT} failed (${result})")
  endif()
  foreach(library IN LISTS ON_DEMAND)
    if(loaded MATCHES "file=${library}[^\n]*dynamically loaded")
      message(FATAL_ERROR "${library} was opened by a headless run that needs none of it")
    endif()
  endforeach()
endif()
