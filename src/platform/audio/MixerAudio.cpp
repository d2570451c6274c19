/*
 * Connects the voice book to the mix: a voice's state becomes mixer settings, sent when it begins
 * and at each later Apply. Without a device, a capture buffer makes Advanced render the mix on the
 * game's clock.
 */
#include "platform/audio/MixerAudio.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/time/Clock.h"

namespace engine {

Mixer::Settings MixerAudio::SettingsOf(const Voice& voice) const {
  return {Gain(voice), voice.info.pitch, voice.info.pan, Held(voice)};
}

bool MixerAudio::Begin(Voice& voice) {
  std::shared_ptr<const AudioClip> clip = clips().Get(voice.info.clip);
  if (!clip || clip->samples.empty()) return false;
  mixer_.Add(voice.info.id, std::move(clip), voice.info.loop, SettingsOf(voice));
  return true;
}

void MixerAudio::End(const Voice& voice) { mixer_.Remove(voice.info.id); }

void MixerAudio::Apply(const Voice& voice) { mixer_.Set(voice.info.id, SettingsOf(voice)); }

bool MixerAudio::Finished(const Voice& voice) const {
  return voice.played + Clock::kEpsilon >= clips().Seconds(voice.info.clip);
}

void MixerAudio::Advanced(double seconds) {
  if (!capture_) return;
  // The fraction of a frame carries over, so rounding does not add up: at 22050 Hz, 0.25 s owes
  // 5512.5 frames, giving 5512 now and 5513 next time.
  owed_frames_ += seconds * output_rate_;
  const auto frames = static_cast<size_t>(owed_frames_);
  owed_frames_ -= static_cast<double>(frames);
  const size_t at = capture_->size();
  capture_->resize(at + 2 * frames);
  mixer_.Render(capture_->data() + at, static_cast<int>(frames));
}

}  // namespace engine
