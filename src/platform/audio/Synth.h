#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Building blocks of the clip generators: whole buffers of float samples at
// AudioClip::kSampleRate, times in seconds, frequencies in Hz.
namespace engine::synth {

using Samples = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle };

size_t SampleCount(double seconds);
// f(t) sampled over `seconds`.
Samples Render(double seconds, const std::function<float(double t)>& f);
// An oscillator whose frequency may change over time (phase is integrated, so sweeps are smooth).
Samples Tone(Wave wave, double seconds, const std::function<double(double t)>& hz);
Samples WhiteNoise(double seconds, uint32_t seed);
// Integrated white noise: a low rumble.
Samples BrownNoise(double seconds, uint32_t seed);

// One-pole filters, applied in place.
void LowPass(Samples& samples, double hz);
void HighPass(Samples& samples, double hz);
// Multiplies every sample by gain(t).
void Shape(Samples& samples, const std::function<float(double t)>& gain);
// Adds `add` scaled by `gain` starting `at` seconds in; what runs past the end is dropped.
void MixInto(Samples& into, const Samples& add, double at, float gain = 1.0f);

// One cycle per unit of phase, -1..1.
float Oscillator(Wave wave, double phase);
// MIDI note number to Hz (69 is A4, 440 Hz).
double NoteHz(double midi);
// exp(-t / time_constant) from t = 0; 0 before.
float Decay(double t, double time_constant);
// Rises over `attack`, holds, falls to 0 over the last `release` of `length`; 0 outside.
float Envelope(double t, double length, double attack, double release);

// Scales so the loudest sample is `peak`; a silent buffer stays silent.
void Normalize(Samples& samples, float peak);
// Fades the last `fade` samples into the first ones and drops them, so the end runs into the
// start without a click.
void CrossfadeLoop(Samples& samples, size_t fade);

}  // namespace engine::synth
