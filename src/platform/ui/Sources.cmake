# Ui sources of the platform library.
target_sources(platform PRIVATE
  platform/ui/Canvas.cpp
  platform/ui/CanvasLayout.cpp
  platform/ui/CanvasRenderer.cpp
  platform/ui/FontLibrary.cpp
  platform/ui/InputField.cpp
  platform/ui/LoadingBar.cpp
  platform/ui/RectTransform.cpp
  platform/ui/Slider.cpp
  platform/ui/StoredNumberText.cpp
  platform/ui/Text.cpp
  platform/ui/TextLayout.cpp
  platform/ui/TextTextures.cpp
  platform/ui/TypewriterText.cpp
  platform/ui/UiEventSystem.cpp
  platform/ui/NoticeBanner.cpp
  platform/ui/UiImage.cpp
  platform/ui/UiShaders.cpp
  platform/ui/Utf8.cpp
)
target_link_libraries(platform PRIVATE SDL2_ttf::SDL2_ttf)
if(EMSCRIPTEN)
  target_sources(platform PRIVATE platform/ui/BrowserFontFiles.cpp)
else()
  find_package(Fontconfig REQUIRED)
  target_sources(platform PRIVATE platform/ui/DesktopFontFiles.cpp)
  target_link_libraries(platform PRIVATE Fontconfig::Fontconfig)
endif()
