# The web build's two programs, linked from the same objects: busgame.js (the page: web/index.html
# loads it, with the content and fonts packed beside it as busgame.data) and busgame-node.js (the
# same game for node, on the machine's own files: headless plays, scripts and state hashes).
set(web_link_options
  -pthread -fexceptions -mtail-call
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  # The memory starts small and grows as the scenes ask: a cheap phone may refuse to reserve a
  # gigabyte up front. Growing shared memory makes the JavaScript side check its views of the
  # heap on each access; the game's own code runs as before.
  -sINITIAL_MEMORY=32MB -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=1024MB -Wno-pthreads-mem-growth
  -sPTHREAD_POOL_SIZE=12 -sFETCH=1
  # JavaScript helpers SDL's audio and the engine's page calls need; in a file, as their names
  # begin with a "$" that the build's shell would read as its own.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json"
  "-sEXPORTED_FUNCTIONS=[_main,_htons,_ntohs,_busgame_console,_busgame_app_pause,_busgame_safe_area,_busgame_tilt]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,FS]"
)

add_executable(busgame_page main.cpp)
target_link_libraries(busgame_page PRIVATE game CLI11::CLI11 SDL2::SDL2)
target_compile_definitions(busgame_page PRIVATE BUSGAME_CONTENT_DIR="/content")
set_target_properties(busgame_page PROPERTIES OUTPUT_NAME busgame RUNTIME_OUTPUT_DIRECTORY
                                              ${CMAKE_BINARY_DIR}/page)
set(dejavu /usr/share/fonts/truetype/dejavu)
target_link_options(busgame_page PRIVATE ${web_link_options}
  -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0 -sMODULARIZE=0 -sINVOKE_RUN=1
  "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
  "--preload-file=${dejavu}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "--preload-file=${dejavu}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  "--exclude-file=*.py")
# The page's own files beside the program.
foreach(file index.html busgame-page.js page-lifecycle.js page-storage.js manifest.webmanifest
             icons/icon-192.png icons/icon-512.png serve.py)
  configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/page/${file} COPYONLY)
endforeach()
# Each file the page fetches also compressed beside it (FILE.gz, FILE.br), as a web server serves
# them to a browser that accepts them (web/serve.py does).
add_custom_command(TARGET busgame_page POST_BUILD
  COMMAND sh ${PROJECT_SOURCE_DIR}/web/compress-page.sh ${CMAKE_BINARY_DIR}/page
  VERBATIM)
# The service worker names its cache by the build's stamp: written after every build.
add_custom_target(busgame_page_stamp ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${CMAKE_BINARY_DIR}/page
          -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js -P ${PROJECT_SOURCE_DIR}/cmake/WebBuildStamp.cmake
  VERBATIM)
add_dependencies(busgame_page_stamp busgame_page)

add_executable(busgame_node main.cpp)
target_link_libraries(busgame_node PRIVATE game CLI11::CLI11 SDL2::SDL2)
target_compile_definitions(busgame_node PRIVATE BUSGAME_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
set_target_properties(busgame_node PROPERTIES OUTPUT_NAME busgame-node RUNTIME_OUTPUT_DIRECTORY
                                              ${CMAKE_BINARY_DIR})
target_link_options(busgame_node PRIVATE ${web_link_options}
  -sENVIRONMENT=node,worker -sNODERAWFS=1 -sEXIT_RUNTIME=1
  "--pre-js=${PROJECT_SOURCE_DIR}/web/node-pre.js")
