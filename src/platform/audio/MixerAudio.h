#pragma once

#include "platform/audio/Mixer.h"
#include "platform/audio/VoiceAudio.h"

namespace engine {

// The voice book played through the audio layer's own mix. With no device behind it, a test
// renders the mix itself on the game's clock; the SDL backend hands it to the sound card. A
// one-shot leaves the book once its length (over its pitch) of unpaused time went by, as in the
// null twin; the mix plays it out to its last sample.
class MixerAudio : public VoiceAudio {
 public:
  explicit MixerAudio(const ClipLibrary& clips, int output_rate = AudioClip::kSampleRate)
      : VoiceAudio(clips), mixer_(output_rate), output_rate_(output_rate) {}

  Mixer& mixer() { return mixer_; }
  // From now on each Advance renders its time of the mix (interleaved stereo, -1..1) onto the
  // end of `out`, until called with nullptr. Only without a device: a device pulls the mix
  // itself.
  void Capture(std::vector<float>* out) { capture_ = out; }

 protected:
  bool Begin(Voice& voice) override;
  void End(const Voice& voice) override;
  void Apply(const Voice& voice) override;
  bool Finished(const Voice& voice) const override;
  void Advanced(double seconds) override;

 private:
  Mixer::Settings SettingsOf(const Voice& voice) const;

  Mixer mixer_;
  int output_rate_;
  std::vector<float>* capture_ = nullptr;
  double owed_frames_ = 0;  // the fraction of a frame not rendered yet
};

}  // namespace engine
