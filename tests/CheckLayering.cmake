cmake_minimum_required(VERSION 3.20)

# Fails when a source under src/ includes a header of a folder its row below does not list: the
# engine layer (src/platform, and its tests and benchmarks) knows nothing of the game, and each
# game folder includes only the folders beneath it. Run as
#   cmake -DROOT=<repository> -P CheckLayering.cmake
#
# From the bottom up: platform < core < ads < menu/rewards < traffic < driving < offroad, funmode;
# the mini-games and promo sit on ads; the menu on the driving scenes; the bots on everything.
# Files at the top of src/ (main.cpp and the type list) put it all together and may include
# anything.
set(allowed_platform "")
set(allowed_core platform)
set(allowed_ads platform core)
set(allowed_menu/rewards platform core ads)
set(allowed_traffic platform core ads)
set(allowed_driving platform core ads menu/rewards traffic)
set(allowed_offroad platform core ads menu/rewards traffic driving)
set(allowed_funmode platform core ads menu/rewards traffic driving)
set(allowed_minigames/overload platform core ads menu/rewards)
set(allowed_minigames/parkingjam platform core ads menu/rewards)
set(allowed_promo platform core ads)
set(allowed_menu platform core ads menu/rewards traffic driving)
# The bots play every scene from above, beside main.cpp.
set(allowed_bots platform core ads menu/rewards traffic driving offroad funmode minigames/overload
                 minigames/parkingjam promo menu)

set(folders platform core ads menu/rewards traffic driving offroad funmode minigames/overload
            minigames/parkingjam promo menu bots)

# The folder of a path under src/ ("driving/Bus.h" -> driving), "" for a file at the top.
function(folder_of path out)
  set(found "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/")
      string(LENGTH "${found}" found_length)
      if(length GREATER found_length)  # the deepest folder wins: menu/rewards over menu
        set(found "${folder}")
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(src "${ROOT}/src")
file(GLOB_RECURSE sources RELATIVE "${src}" "${src}/*.cpp" "${src}/*.h")
# The engine layer's tests and benchmarks mirror it and know nothing of the game either.
file(GLOB_RECURSE platform_checks "${ROOT}/tests/platform/*.cpp" "${ROOT}/tests/platform/*.h"
     "${ROOT}/bench/platform/*.cpp" "${ROOT}/bench/platform/*.h")

set(faults "")

# Checks each quoted include of `file` (absolute), whose folder's row is `from`.
function(check_file file from label)
  get_filename_component(dir "${file}" DIRECTORY)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(EXISTS "${src}/${header}")
      set(target "${header}")
    elseif(EXISTS "${dir}/${header}")
      get_filename_component(resolved "${dir}/${header}" ABSOLUTE)
      file(RELATIVE_PATH target "${src}" "${resolved}")
    else()
      continue()  # a test's own helper, or a library's
    endif()
    if(target MATCHES "^\\.\\./")
      continue()  # outside src/
    endif()
    # The whole engine is for what puts the game together: main.cpp and the bots. A scene's
    # behaviour reaches its services through its world; a console command, the console.
    if(target STREQUAL "platform/app/Engine.h" AND NOT from MATCHES "^(platform|bots)$")
      list(APPEND faults "${label} (${from}) includes ${header}, the whole engine")
      set(faults "${faults}" PARENT_SCOPE)
      continue()
    endif()
    folder_of("${target}" to)
    if(to STREQUAL "" OR to STREQUAL from OR to IN_LIST allowed_${from})
      continue()
    endif()
    list(APPEND faults "${label} (${from}) includes ${header} (${to})")
    set(faults "${faults}" PARENT_SCOPE)
  endforeach()
endfunction()

foreach(source IN LISTS sources)
  folder_of("${source}" from)
  if(NOT from STREQUAL "")
    check_file("${src}/${source}" "${from}" "src/${source}")
  endif()
endforeach()
foreach(file IN LISTS platform_checks)
  file(RELATIVE_PATH label "${ROOT}" "${file}")
  check_file("${file}" platform "${label}")
endforeach()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "Includes that run up the layers (see the table in CheckLayering.cmake):\n"
                      "  ${listed}")
endif()
