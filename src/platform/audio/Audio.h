#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ClipLibrary;

// A handle of one playing (or paused) clip; 0 is never a live voice.
using VoiceId = uint64_t;

struct PlayRequest {
  std::string clip;
  float volume = 1.0f;  // 0..1, before the listener volume
  bool loop = false;
  float pitch = 1.0f;   // playback speed, 0.25..4: 2 plays an octave higher and twice as fast
  uint64_t source = 0;  // id of the object that plays it (0: none), for reports
  float pan = 0.0f;     // -1 left .. 1 right
};

struct VoiceInfo {
  VoiceId id = 0;
  std::string clip;
  uint64_t source = 0;
  float volume = 1.0f;  // its own, 0..1
  float gain = 1.0f;    // what reaches the speaker: volume × listener volume
  bool loop = false;
  float pitch = 1.0f;
  float pan = 0.0f;
  bool paused = false;  // paused on its own (PauseAll does not set it)
};

// The sound service: plays synthesized clips by name on voices. Audio follows real (unscaled)
// time: slowing the game does not slow its sounds.
class Audio {
 public:
  virtual ~Audio() = default;

  // Every voice plays one of these clips.
  virtual const ClipLibrary& clips() const = 0;

  // Starts a clip; returns 0 when the clip is unknown or no voice is free.
  virtual VoiceId Play(const PlayRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // A playing voice's speed (0.25..4) and place (-1 left .. 1 right), moved smoothly.
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetPan(VoiceId voice, float pan) = 0;
  // Playing or paused; false once stopped, or from the Advance after a one-shot played out.
  virtual bool IsAlive(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  // Every live voice in the order they started.
  virtual std::vector<VoiceInfo> Voices() const = 0;
  // How many more voices Play would start now.
  virtual size_t FreeVoices() const = 0;

  // The listener's volume, 0..1 (values outside are clamped); scales every voice.
  virtual void SetListenerVolume(float volume) = 0;
  virtual float ListenerVolume() const = 0;
  // Pauses every voice, and voices started meanwhile, until ResumeAll.
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
  virtual bool AllPaused() const = 0;

  // `seconds` of real time went by (called once a frame); ends finished one-shot voices.
  virtual void Advance(double seconds) = 0;

  // Names of the clips heard now (neither paused nor at volume 0), sorted.
  std::vector<std::string> AudibleClips() const;
};

}  // namespace engine
