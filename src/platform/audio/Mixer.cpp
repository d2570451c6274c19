/*
 * Sums the voices into one interleaved stereo buffer and shapes the result for output. Add, Set
 * and Remove edit the voice list and targets under a mutex; Render takes the same mutex while Mix
 * moves each voice's gain and pitch toward their targets, then drops the voices that are done.
 * Master runs last, and its filter and limiter state carries over between buffers, so they must be
 * rendered in order, one at a time.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

float SampleAt(const AudioClip& clip, size_t index, bool loop) {
  const size_t size = clip.samples.size();
  // Mix also asks for the sample after the current one: at the end a loop wraps to its first
  // sample, and a one-shot blends into silence.
  if (index >= size) {
    if (!loop) return 0.0f;
    index %= size;
  }
  return clip.samples[index] / 32768.0f;
}

}  // namespace

void Mixer::Add(uint64_t id, std::shared_ptr<const AudioClip> clip, bool loop,
                const Settings& settings) {
  // An empty clip has nothing to read, and looping it would take a remainder by zero.
  if (!clip || clip->samples.empty()) return;
  Voice voice;
  voice.id = id;
  voice.clip = std::move(clip);
  voice.loop = loop;
  voice.target = settings;
  // Starts at the requested pitch, so a new voice does not glide there from the default.
  voice.pitch = settings.pitch;
  const std::lock_guard lock(mutex_);
  voices_.push_back(std::move(voice));
}

void Mixer::Set(uint64_t id, const Settings& settings) {
  const std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    if (voice.id == id && !voice.removed) voice.target = settings;
  }
}

void Mixer::Remove(uint64_t id) {
  const std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    // Only marked here: Mix first ramps the voice down to silence, as erasing it at once could
    // click.
    if (voice.id == id) voice.removed = true;
  }
}

size_t Mixer::VoiceCount() const {
  const std::lock_guard lock(mutex_);
  return voices_.size();
}

bool Mixer::Mix(Voice& voice, float* stereo, int frames) const {
  const AudioClip& clip = *voice.clip;
  const auto size = static_cast<double>(clip.samples.size());
  const float silent = voice.removed || voice.target.held ? 0.0f : voice.target.gain;
  // Sized for a full 0 to 1 sweep in kRampSeconds; half the change takes half the time.
  const float gain_step = static_cast<float>(1.0 / (kRampSeconds * output_rate_));
  // The share of the remaining pitch difference closed per frame: about 63% of a change is done
  // after kPitchSeconds.
  const float pitch_k = static_cast<float>(1.0 - std::exp(-1.0 / (kPitchSeconds * output_rate_)));
  // Clip samples per output frame at pitch 1: at an output rate of 48000 this is 0.91875.
  const double rate_ratio = static_cast<double>(AudioClip::kSampleRate) / output_rate_;
  // Balance: the middle plays at full level on both sides.
  const float pan = std::clamp(voice.target.pan, -1.0f, 1.0f);
  // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1.
  const float left = std::min(1.0f, 1.0f - pan), right = std::min(1.0f, 1.0f + pan);
  for (int i = 0; i < frames; ++i) {
    const float to = silent;
    voice.gain = voice.gain < to ? std::min(to, voice.gain + gain_step)
                                 : std::max(to, voice.gain - gain_step);
    // A held voice stops here with its position untouched, so it resumes where it fell silent. One
    // merely at volume 0 keeps advancing.
    if (voice.gain <= 0.0f && (voice.removed || voice.target.held)) {
      return !voice.removed;  // a held voice keeps its place
    }
    const auto index = static_cast<size_t>(voice.position);
    const float frac = static_cast<float>(voice.position - static_cast<double>(index));
    const float a = SampleAt(clip, index, voice.loop), b = SampleAt(clip, index + 1, voice.loop);
    const float sample = (a + (b - a) * frac) * voice.gain;
    stereo[2 * i] += sample * left;
    stereo[2 * i + 1] += sample * right;
    voice.pitch += (voice.target.pitch - voice.pitch) * pitch_k;
    voice.position += voice.pitch * rate_ratio;
    if (voice.position >= size) {
      if (!voice.loop) return false;
      // Keeps the overshoot so the loop stays in time: position 1000.4 in a 1000-sample clip
      // becomes 0.4.
      voice.position = std::fmod(voice.position, size);
    }
  }
  return true;
}

// Headroom, the DC blocker (a one-pole high-pass) and the limiter (instant attack, slow
// release), so the peak after it never passes the ceiling.
void Mixer::Master(float* stereo, int frames) {
  const float dc_r = static_cast<float>(1.0 - 2.0 * kPi * kDcCutoffHz / output_rate_);
  const float release = static_cast<float>(1.0 - std::exp(-1.0 / (kLimiterRelease * output_rate_)));
  for (int i = 0; i < frames; ++i) {
    float* frame = stereo + 2 * i;
    float peak = 0.0f;
    for (int c = 0; c < 2; ++c) {
      const float x = frame[c] * kHeadroom;
      dc_out_[c] = x - dc_in_[c] + dc_r * dc_out_[c];
      dc_in_[c] = x;
      frame[c] = dc_out_[c];
      peak = std::max(peak, std::abs(frame[c]));
    }
    limiter_gain_ += (1.0f - limiter_gain_) * release;
    // With a gain of 1, a peak of 2 drops it to half the ceiling at once. Both sides share the
    // gain, so limiting does not shift the balance.
    if (peak * limiter_gain_ > kCeiling) limiter_gain_ = kCeiling / peak;
    frame[0] *= limiter_gain_;
    frame[1] *= limiter_gain_;
  }
}

void Mixer::Render(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  {
    const std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& voice) { return !Mix(voice, stereo, frames); });
  }
  Master(stereo, frames);
}

void Mixer::Render(int16_t* stereo, int frames) {
  scratch_.resize(static_cast<size_t>(2 * frames));
  Render(scratch_.data(), frames);
  for (size_t i = 0; i < scratch_.size(); ++i) {
    stereo[i] = static_cast<int16_t>(std::lround(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f));
  }
}

}  // namespace engine
