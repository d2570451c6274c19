# The libraries of the web build, under the names the desktop's find_package calls give them, so
# the rest of the build reads the same on both. scripts/build-web-deps.sh builds them into
# BUSGAME_WEB_PREFIX from Debian's source packages; the header-only ones are Debian's own headers,
# linked into the prefix's host-include folder (never the whole of /usr/include, whose C library
# is not the browser's).
set(BUSGAME_WEB_PREFIX "$ENV{HOME}/.cache/busgame-web" CACHE PATH "Where the web libraries live")
if(NOT EXISTS "${BUSGAME_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${BUSGAME_WEB_PREFIX}: run scripts/build-web-deps.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${BUSGAME_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${BUSGAME_WEB_PREFIX}")
set(web_lib "${BUSGAME_WEB_PREFIX}/lib")
set(web_include "${BUSGAME_WEB_PREFIX}/include")
set(host_include "${BUSGAME_WEB_PREFIX}/host-include")

# One imported static library from the prefix.
function(busgame_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${web_lib}/${file}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

# A header-only library: an interface target on the host's headers.
function(busgame_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${host_include}")
endfunction()

busgame_web_library(busgame_web_sdl2 libSDL2.a "${web_include}/SDL2")
add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(SDL2::SDL2 INTERFACE busgame_web_sdl2)
busgame_web_library(busgame_web_freetype libfreetype.a "${web_include}/freetype2")
busgame_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${web_include}/SDL2")
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE busgame_web_freetype SDL2::SDL2)
busgame_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "${web_include}/SDL2")
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2::SDL2)

add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}/bullet")
foreach(part BulletDynamics BulletCollision LinearMath)
  busgame_web_library(busgame_web_${part} lib${part}.a "${web_include}/bullet")
  target_link_libraries(PkgConfig::BULLET INTERFACE busgame_web_${part})
endforeach()
set(RECAST_INCLUDE_DIR "${web_include}/recastnavigation")
foreach(part Recast Detour DetourCrowd DetourTileCache DebugUtils)
  busgame_web_library(RecastNavigation::${part} lib${part}.a "${RECAST_INCLUDE_DIR}")
endforeach()
busgame_web_library(SQLite::SQLite3 libsqlite3.a "${web_include}")
busgame_web_library(pugixml::pugixml libpugixml.a "${web_include}")

# OpenGL ES 3.0 comes with the compiler (<GLES3/gl3.h>): no loader.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
# stb's decoder and writer are compiled into the platform layer (render/StbImplementation.cpp).
busgame_web_headers(PkgConfig::STB)
set_property(TARGET PkgConfig::STB APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${host_include}/stb")
busgame_web_headers(nlohmann_json::nlohmann_json)
busgame_web_headers(RapidJSON)
busgame_web_headers(glm::glm)
busgame_web_headers(CLI11::CLI11)
busgame_web_headers(fmt::fmt)
busgame_web_headers(spdlog::spdlog)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)

# fmt is used header-only everywhere: its compiled library is the desktop's only.
add_compile_definitions(FMT_HEADER_ONLY)
set(THREADS_PREFER_PTHREAD_FLAG ON)
# The coroutines TS header is the only one this compiler has (platform/compat/Coroutine.h).
add_compile_options(-pthread -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions)
