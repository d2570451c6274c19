cmake_minimum_required(VERSION 3.20)

# Fails unless the content tools, run afresh, write the committed content byte for byte: a scene
# edited by hand, or a tool changed without writing its content again, shows here. Run as
#   cmake -DROOT=<repository> -DPYTHON=<python3> -DWORK=<empty folder to write in>
#         -P CheckContentRegenerates.cmake
# The tools write under content/ of the folder they run in; the scene table they update is
# copied there first. The navigation meshes are the bake tool's and are not rebuilt here.
file(REMOVE_RECURSE "${WORK}")
foreach(folder scenes animations promo)
  file(MAKE_DIRECTORY "${WORK}/content/${folder}")
endforeach()
file(COPY "${ROOT}/content/scenes.json" DESTINATION "${WORK}/content")

set(faults "")
file(GLOB tools "${ROOT}/tools/content/make_*.py")
# The web icons are pictures the built game draws of its bus, not content data: that tool needs
# a game and a renderer, and writes under web/.
list(FILTER tools EXCLUDE REGEX "/make_web_icons\\.py$")
list(SORT tools)
foreach(tool IN LISTS tools)
  get_filename_component(name "${tool}" NAME)
  # No bake tool: a scene's tool says so on its standard output and ends with 1.
  execute_process(COMMAND "${PYTHON}" "${tool}" --bake "${WORK}/no-bake-tool"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_QUIET
                  ERROR_VARIABLE errors)
  if(NOT result MATCHES "^[01]$" OR NOT errors STREQUAL "")
    string(APPEND faults "  ${name} failed (${result}): ${errors}\n")
  endif()
endforeach()

file(GLOB_RECURSE written RELATIVE "${WORK}/content" "${WORK}/content/*")
list(LENGTH written count)
if(count LESS 2)
  string(APPEND faults "  the tools wrote nothing under content/\n")
endif()
foreach(path IN LISTS written)
  if(NOT EXISTS "${ROOT}/content/${path}")
    string(APPEND faults "  content/${path} is written by the tools but not committed\n")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/content/${path}"
                          "${ROOT}/content/${path}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    string(APPEND faults "  content/${path} differs from what the tools write\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "The content tools do not reproduce the committed content:\n${faults}")
endif()
message(STATUS "${count} files written by the content tools match the committed content")
