# animation tests of platform_tests.
target_sources(platform_tests PRIVATE
  platform/animation/AnimatorTest.cpp
  platform/animation/ClipCacheTest.cpp
  platform/animation/ClipParserTest.cpp
)
# Only these files read the shipped content; the define stays off the rest of the target.
set_source_files_properties(platform/animation/AnimatorTest.cpp
                            platform/animation/ClipParserTest.cpp
                            PROPERTIES COMPILE_DEFINITIONS
                                       "BUSGAME_CONTENT_DIR=\"${PROJECT_SOURCE_DIR}/content\"")
