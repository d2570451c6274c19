#pragma once

#include <cstddef>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace engine {

class TypeRegistry;
class Transform;

// Plays a clip of the library on its object. A source sounds only while its object is shown and
// it is enabled: hiding, disabling or destroying it stops its clip. A world without an audio
// service keeps every source silent.
class AudioSource : public Component {
 public:
  static constexpr size_t kVoicesKeptFree = 8;  // voices a source with a reach leaves alone

  std::string clip;          // a clip name ("horn"); may be changed before the next Play
  float volume = 1.0f;       // 0..1, before the listener volume; a change is heard next frame
  bool loop = false;         // repeat until stopped
  bool playOnAwake = false;  // play each time the source becomes enabled (its object shown)
  float pitch = 1.0f;        // playback speed 0.25..4; a change is heard next frame
  // 0: heard the same on both sides (music, the HUD); 1: placed left or right by where its
  // object is from the listener (the first perspective camera), every frame.
  float spatialBlend = 0.0f;
  // Metres. 0: heard at its volume however far away. Above 0 (a placed source): fades with its
  // distance from the listener, to silence at this distance, and a loop out of reach holds no
  // voice until it comes near again, so a street of cars costs only the few near the camera.
  // A source within reach takes a voice only while a few are left free for the rest of the game.
  float maxDistance = 0.0f;

  // Checks the authored values: an unknown clip is reported, an out-of-range volume or pitch is
  // reported and clamped.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // From its start, replacing what the source played. An unknown clip is logged and ignored.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Applies a volume at once (the field alone is picked up next frame).
  void SetVolume(float value);

  // Sounding now: started, not paused, not finished (a loop out of reach counts: it comes back).
  bool isPlaying() const;
  bool isPaused() const;

 private:
  friend void RegisterAudioTypes(TypeRegistry& types);
  Audio* audio() const;
  void Refresh();
  const Transform* Listener() const;
  float Pan(const Transform* listener) const;  // -1 left .. 1 right
  // The share of its volume heard at the listener: 1 unless the source has a reach.
  float Reach(const Transform* listener) const;
  bool HasReach() const { return spatialBlend > 0.0f && maxDistance > 0.0f; }
  void TakeVoice(const Transform* listener, float reach);
  void FollowListener();
  float Checked(const char* field, float value, float low, float high) const;
  bool KnownClip() const;

  VoiceId voice_ = 0;
  float applied_volume_ = 1.0f;  // what the voice was last given
  float applied_pitch_ = 1.0f;
  float applied_pan_ = 0.0f;
  float applied_reach_ = 1.0f;
  bool out_of_reach_ = false;  // a loop waiting, without a voice, to come near again
  bool playing_ = false;       // readout of isPlaying() for the console
};

}  // namespace engine
