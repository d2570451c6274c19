# ui tests of platform_tests.
target_sources(platform_tests PRIVATE
  platform/ui/CanvasRenderTest.cpp
  platform/ui/ControlsTest.cpp
  platform/ui/HitTestTest.cpp
  platform/ui/RectLayoutTest.cpp
  platform/ui/TypewriterTextTest.cpp
)
# The offscreen drawing check opens a window and reads its pixels.
target_link_libraries(platform_tests PRIVATE SDL2::SDL2 PkgConfig::EPOXY)
