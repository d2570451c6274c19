/*
 * Makes and reworks buffers of float samples at one fixed rate. Tone and the noise makers fill
 * theirs through Render, which calls their function once per sample in rising time order; they
 * depend on that order, because their lambdas carry a phase, a seed state or a level from sample
 * to sample. The filters, gains, mixing and loop folding then change a buffer in place. Nothing is
 * kept between calls, so each filter starts from zero.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Noise.h"

namespace engine::synth {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTau = 6.283185307179586;

// Smoothing factor of a one-pole low-pass with cutoff `hz`.
float PoleFactor(double hz) { return static_cast<float>(1.0 - std::exp(-kTau * hz / kRate)); }

}  // namespace

size_t SampleCount(double seconds) {
  // Rounds to the nearest sample, so 0.05 s gives 2205. Negative lengths become 0 before the cast,
  // which could not hold them.
  return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kRate));
}

Samples Render(double seconds, const std::function<float(double t)>& f) {
  Samples samples(SampleCount(seconds));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = f(static_cast<double>(i) / kRate);
  return samples;
}

Samples Tone(Wave wave, double seconds, const std::function<double(double t)>& hz) {
  double phase = 0;
  return Render(seconds, [&](double t) {
    // Read before the phase advances, so a tone starts at phase 0. At 441 Hz each sample adds
    // 0.01, a cycle of 100 samples; dropping the whole part keeps long tones precise.
    const float value = Oscillator(wave, phase);
    phase += hz(t) / kRate;
    phase -= std::floor(phase);
    return value;
  });
}

Samples WhiteNoise(double seconds, uint32_t seed) {
  Noise noise(seed);
  return Render(seconds, [&](double) { return noise.Next(); });
}

Samples BrownNoise(double seconds, uint32_t seed) {
  Noise noise(seed);
  float level = 0;
  // The leak keeps the walk from drifting away from zero.
  return Render(seconds, [&](double) {
    // The level is bounded by 0.05 / (1 - 0.998) = 25, not by 1, so the result may need
    // normalising.
    level = level * 0.998f + noise.Next() * 0.05f;
    return level;
  });
}

void LowPass(Samples& samples, double hz) {
  const float a = PoleFactor(hz);
  float y = 0;
  for (float& x : samples) {
    // Moves a fixed share of the way to the input. At 6000 Hz `a` is about 0.57, so a step from 0
    // to 1 gives 0.57, then 0.82.
    y += a * (x - y);
    x = y;
  }
}

void HighPass(Samples& samples, double hz) {
  const float a = PoleFactor(hz);
  float low = 0;
  for (float& x : samples) {
    // Tracks the low part from the untouched input first; what remains after subtracting it is the
    // high part.
    low += a * (x - low);
    x -= low;
  }
}

void Shape(Samples& samples, const std::function<float(double t)>& gain) {
  for (size_t i = 0; i < samples.size(); ++i) samples[i] *= gain(static_cast<double>(i) / kRate);
}

void MixInto(Samples& into, const Samples& add, double at, float gain) {
  const size_t start = SampleCount(at);
  for (size_t i = 0; i < add.size() && start + i < into.size(); ++i) {
    into[start + i] += add[i] * gain;
  }
}

float Oscillator(Wave wave, double phase) {
  // Flooring wraps negative phases too: -0.25 becomes 0.75.
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTau * p));
    case Wave::Square:
      return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0);
    case Wave::Triangle:
      // Starts at -1, crosses 0 at a quarter, peaks at 1 halfway and falls back.
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
  }
  return 0.0f;
}

// Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

float Decay(double t, double time_constant) {
  return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / time_constant));
}

float Envelope(double t, double length, double attack, double release) {
  if (t < 0 || t >= length) return 0.0f;
  const double rise = attack > 0 ? t / attack : 1.0;
  const double fall = release > 0 ? (length - t) / release : 1.0;
  // The lowest ramp wins, so when attack and release overlap in a short note the gain never
  // reaches 1. With length 1 and release 0.5, t = 0.75 gives 0.5.
  return static_cast<float>(std::min({1.0, rise, fall}));
}

void Normalize(Samples& samples, float peak) {
  float loudest = 0;
  for (float x : samples) loudest = std::max(loudest, std::abs(x));
  if (loudest <= 0) return;
  const float gain = peak / loudest;
  for (float& x : samples) x *= gain;
}

void CrossfadeLoop(Samples& samples, size_t fade) {
  // At most half the buffer, so head and tail cannot overlap.
  fade = std::min(fade, samples.size() / 2);
  const size_t body = samples.size() - fade;
  for (size_t i = 0; i < fade; ++i) {
    // Equal weights sum to 1: the tail hands over to the head linearly.
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    // With 10 samples and a fade of 4, the body is 6 and samples 0 to 3 blend with 6 to 9. At i =
    // 0 the weight is 0, so the new first sample is old sample 6, the natural successor of sample
    // 5, which is now the last.
    samples[i] = samples[i] * w + samples[body + i] * (1.0f - w);
  }
  samples.resize(body);
}

}  // namespace engine::synth
