#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// The audio layer's own mix: each voice resampled at its pitch, its gain and pitch moved in
// short ramps (no clicks at a start, a stop, a pause or a volume change), placed left to right,
// summed with fixed headroom, then through a DC blocker and a master limiter, so the output
// never reaches full scale. Commands come from the main thread, Render from the device's.
class Mixer {
 public:
  static constexpr double kRampSeconds = 0.005;    // a gain change from 0 to 1 (or back)
  static constexpr double kPitchSeconds = 0.02;    // time constant of a pitch change
  static constexpr float kHeadroom = 0.5f;         // -6 dB on the sum of the voices
  static constexpr float kCeiling = 0.89f;         // about -1 dBFS: the limiter's most
  static constexpr double kLimiterRelease = 0.15;  // seconds for the limiter to let go
  static constexpr double kDcCutoffHz = 5.0;       // below the lowest engine note

  struct Settings {
    float gain = 1.0f;   // 0..1
    float pitch = 1.0f;  // playback speed
    float pan = 0.0f;    // -1 left .. 1 right
    bool held = false;   // paused: faded out, and its place in the clip kept
  };

  explicit Mixer(int output_rate = AudioClip::kSampleRate) : output_rate_(output_rate) {}

  // A voice `id` not in the mix yet; it fades in from silence.
  void Add(uint64_t id, std::shared_ptr<const AudioClip> clip, bool loop, const Settings& settings);
  void Set(uint64_t id, const Settings& settings);
  // Fades the voice out, then lets it go.
  void Remove(uint64_t id);
  // Voices still sounding, fading ones included.
  size_t VoiceCount() const;

  // `frames` frames of interleaved stereo, -1..1 floats or 16-bit.
  void Render(float* stereo, int frames);
  void Render(int16_t* stereo, int frames);

 private:
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool removed = false;
    Settings target;
    float gain = 0.0f;  // the ramp's place
    float pitch = 1.0f;
    double position = 0;  // in clip samples
  };

  // Adds the voice's next `frames` to `stereo`; false once it is over.
  bool Mix(Voice& voice, float* stereo, int frames) const;
  void Master(float* stereo, int frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  int output_rate_;
  float limiter_gain_ = 1.0f;
  float dc_in_[2] = {0, 0}, dc_out_[2] = {0, 0};
  std::vector<float> scratch_;
};

}  // namespace engine
