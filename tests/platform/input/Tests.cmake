# input tests of platform_tests.
target_sources(platform_tests PRIVATE
  platform/input/GestureRecognizerTest.cpp
  platform/input/InputCommandsTest.cpp
  platform/input/InputTest.cpp
  platform/input/KeyBindingsTest.cpp
  platform/input/SdlInputTest.cpp
)
# The bindings test reads the shipped file.
set_source_files_properties(platform/input/KeyBindingsTest.cpp
                            PROPERTIES COMPILE_DEFINITIONS
                                       "BUSGAME_CONTENT_DIR=\"${PROJECT_SOURCE_DIR}/content\"")
target_link_libraries(platform_tests PRIVATE SDL2::SDL2)
