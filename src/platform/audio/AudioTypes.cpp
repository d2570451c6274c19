/*
 * Binds AudioSource's authored fields and playback methods to the names used for them outside the
 * code.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// AudioSource names this function a friend so that it can bind the private playing_. That is a
// stored copy, so it can lag behind the voice until the source next refreshes it.
void RegisterAudioTypes(TypeRegistry& types) {
  types.Register<AudioSource>("AudioSource")
      .Optional("clip", &AudioSource::clip)
      .Optional("volume", &AudioSource::volume)
      .Optional("loop", &AudioSource::loop)
      .Optional("playOnAwake", &AudioSource::playOnAwake)
      .Optional("pitch", &AudioSource::pitch)
      .Optional("spatialBlend", &AudioSource::spatialBlend)
      .Optional("maxDistance", &AudioSource::maxDistance)
      .State("isPlaying", &AudioSource::playing_)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause)
      .Operation("SetVolume", &AudioSource::SetVolume);
}

}  // namespace engine
