# Audio sources of the platform library: clips synthesized at start-up, mixed by SDL2_mixer.
target_sources(platform PRIVATE
  platform/audio/AmbientClips.cpp
  platform/audio/Audio.cpp
  platform/audio/AudioCommands.cpp
  platform/audio/AudioSource.cpp
  platform/audio/AudioTypes.cpp
  platform/audio/ClipLibrary.cpp
  platform/audio/NullAudio.cpp
  platform/audio/RadioClips.cpp
  platform/audio/SdlMixerAudio.cpp
  platform/audio/Synth.cpp
  platform/audio/UiClips.cpp
  platform/audio/VehicleClips.cpp
  platform/audio/VoiceAudio.cpp
)
target_link_libraries(platform PRIVATE SDL2_mixer::SDL2_mixer)
