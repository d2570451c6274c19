# audio tests of platform_tests.
target_sources(platform_tests PRIVATE
  platform/audio/AudioCommandsTest.cpp
  platform/audio/AudioSourceTest.cpp
  platform/audio/ClipLibraryTest.cpp
  platform/audio/MixerTest.cpp
  platform/audio/NullAudioTest.cpp
  platform/audio/SdlMixerAudioTest.cpp
)
target_link_libraries(platform_tests PRIVATE SDL2::SDL2)
