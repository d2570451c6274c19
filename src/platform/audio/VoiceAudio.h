#pragma once

#include <vector>

#include "platform/audio/Audio.h"

namespace engine {

// The voice bookkeeping every backend shares: ids, volumes, loops, pauses, the listener volume
// and the end of one-shots. A backend only turns the book into sound through the hooks, so the
// null twin reports exactly what the mixer would play.
class VoiceAudio : public Audio {
 public:
  static constexpr size_t kMaxVoices = 32;  // mixer channels; Play refuses a 33rd voice

  explicit VoiceAudio(const ClipLibrary& clips) : clips_(clips) {}

  const ClipLibrary& clips() const final { return clips_; }
  VoiceId Play(const PlayRequest& request) final;
  void Stop(VoiceId voice) final;
  void Pause(VoiceId voice) final;
  void Resume(VoiceId voice) final;
  void SetVolume(VoiceId voice, float volume) final;
  void SetPitch(VoiceId voice, float pitch) final;
  void SetPan(VoiceId voice, float pan) final;
  bool IsAlive(VoiceId voice) const final;
  bool IsPaused(VoiceId voice) const final;
  std::vector<VoiceInfo> Voices() const final;
  size_t FreeVoices() const final;
  void SetListenerVolume(float volume) final;
  float ListenerVolume() const final { return listener_volume_; }
  void PauseAll() final;
  void ResumeAll() final;
  bool AllPaused() const final { return all_paused_; }
  void Advance(double seconds) final;

 protected:
  struct Voice {
    VoiceInfo info;
    double played = 0;  // seconds of the clip played so far (pitch counted), while not held
    int channel = -1;   // the backend's slot
  };

  // Starts the output of a voice about to join the book (its channel unset); false when the
  // backend cannot play it.
  virtual bool Begin(Voice& voice) = 0;
  // Stops the output of a voice that is leaving the book before it finished by itself.
  virtual void End(const Voice& voice) = 0;
  // Brings the output in line with the voice's gain and held state.
  virtual void Apply(const Voice& voice) = 0;
  // A one-shot played to its end (loops never finish).
  virtual bool Finished(const Voice& voice) const = 0;
  // The book has advanced `seconds` of real time.
  virtual void Advanced(double /*seconds*/) {}

  // The voice's volume times the listener's.
  float Gain(const Voice& voice) const { return voice.info.volume * listener_volume_; }
  // Paused on its own or with everything.
  bool Held(const Voice& voice) const { return voice.info.paused || all_paused_; }
  const std::vector<Voice>& voices() const { return voices_; }

 private:
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void DropFinished();

  const ClipLibrary& clips_;
  std::vector<Voice> voices_;  // start order
  VoiceId next_id_ = 1;
  float listener_volume_ = 1.0f;
  bool all_paused_ = false;
};

}  // namespace engine
