# render tests of platform_tests.
target_sources(platform_tests PRIVATE
  platform/render/CameraRigTest.cpp
  platform/render/FrameBuilderTest.cpp
  platform/render/GlRenderTest.cpp
  platform/render/GlesShaderTest.cpp
  platform/render/ImageDecodeTest.cpp
  platform/render/LightningTest.cpp
  platform/render/ModelTest.cpp
  platform/render/PngWriterTest.cpp
  platform/render/RenderCommandsTest.cpp
  platform/render/RenderScaleTest.cpp
  platform/render/TerrainRendererTest.cpp
)
target_link_libraries(platform_tests PRIVATE PkgConfig::EPOXY SDL2::SDL2)
target_compile_definitions(platform_tests
                           PRIVATE RENDER_TEST_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
