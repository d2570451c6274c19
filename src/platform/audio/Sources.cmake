# Audio sources of the platform library: clips synthesized at start-up, mixed by the layer itself
# and played through SDL2_mixer.
target_sources(platform PRIVATE
  platform/audio/AmbientClips.cpp
  platform/audio/Audio.cpp
  platform/audio/AudioCommands.cpp
  platform/audio/AudioSource.cpp
  platform/audio/AudioTypes.cpp
  platform/audio/ClipLibrary.cpp
  platform/audio/Mixer.cpp
  platform/audio/MixerAudio.cpp
  platform/audio/NullAudio.cpp
  platform/audio/RadioClips.cpp
  platform/audio/SdlMixerAudio.cpp
  platform/audio/Synth.cpp
  platform/audio/UiClips.cpp
  platform/audio/VehicleClips.cpp
  platform/audio/VoiceAudio.cpp
)

# Desktop process start: SDL2_mixer and its decoders are opened when a sound device is first
# opened (SdlMixerOnDemand.cpp) instead of mapped by the loader in every run; a headless run
# without --sound opens none. Off, or in a build without dlopen, SDL2_mixer is linked as usual.
option(BUSGAME_MIXER_ON_DEMAND "Open SDL2_mixer with the first sound device, not at process start" ON)
if(BUSGAME_MIXER_ON_DEMAND AND NOT EMSCRIPTEN)
  target_sources(platform PRIVATE platform/audio/SdlMixerOnDemand.cpp)
  target_include_directories(platform PRIVATE
    $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(platform PRIVATE ${CMAKE_DL_LIBS})
else()
  target_link_libraries(platform PRIVATE SDL2_mixer::SDL2_mixer)
endif()
