// Menu and game feedback: clicks, coins, win and fail jingles, and passengers' screams.
#include <cmath>
#include <vector>

#include "platform/audio/ClipRecipe.h"
#include "platform/audio/Synth.h"

namespace engine {
namespace {

using namespace synth;

// One note of `length` seconds with a short attack and release.
Samples Note(Wave wave, double midi, double length) {
  const double hz = NoteHz(midi);
  Samples out = Tone(wave, length, [hz](double) { return hz; });
  Shape(out, [length](double t) { return Envelope(t, length, 0.005, length * 0.4); });
  return out;
}

// Notes one after another, `step` seconds apart.
Samples Melody(Wave wave, double seconds, const std::vector<double>& notes, double step,
               double length) {
  Samples out(SampleCount(seconds), 0.0f);
  for (size_t i = 0; i < notes.size(); ++i) {
    MixInto(out, Note(wave, notes[i], length), static_cast<double>(i) * step);
  }
  return out;
}

Samples Click(double seconds) {
  Samples out = Note(Wave::Square, 96, seconds);
  Shape(out, [](double t) { return Decay(t, 0.008); });
  return out;
}

// Two quick bright notes, the second held.
Samples Coin(double seconds) {
  Samples out = Melody(Wave::Square, seconds, {83}, 0.0, 0.08);
  MixInto(out, Note(Wave::Square, 88, seconds - 0.08), 0.08);
  LowPass(out, 5000);
  return out;
}

// A rising major arpeggio ending on a held chord.
Samples Win(double seconds) {
  Samples out = Melody(Wave::Triangle, seconds, {72, 76, 79}, 0.15, 0.15);
  for (double midi : {72.0, 76.0, 79.0, 84.0}) MixInto(out, Note(Wave::Triangle, midi, 1.0), 0.45);
  return out;
}

// Falling notes with a sinking last one.
Samples Fail(double seconds) {
  Samples out = Melody(Wave::Saw, seconds, {67, 66, 65}, 0.25, 0.24);
  Samples last = Tone(Wave::Saw, 0.45, [](double t) { return NoteHz(64) * (1.0 - 0.15 * t); });
  Shape(last, [](double t) { return Envelope(t, 0.45, 0.005, 0.2); });
  MixInto(out, last, 0.75);
  LowPass(out, 1800);
  return out;
}

// A voice: a saw whose pitch rises and falls around `base_hz` with vibrato, some breath,
// band-limited to the range of a voice.
Samples Scream(double seconds, double base_hz, double rise, uint32_t seed) {
  Samples out = Tone(Wave::Saw, seconds, [=](double t) {
    const double contour = std::sin(3.14159 * t / seconds);
    return base_hz * (1.0 + rise * contour) * (1.0 + 0.04 * std::sin(6.28318 * 6.0 * t));
  });
  Samples breath = WhiteNoise(seconds, seed);
  MixInto(out, breath, 0, 0.3f);
  HighPass(out, 300);
  LowPass(out, 2500);
  Shape(out, [seconds](double t) { return Envelope(t, seconds, 0.05, seconds * 0.4); });
  return out;
}

}  // namespace

std::vector<ClipRecipe> UiRecipes() {
  return {
      {"click", 0.05, false, 0.5f, Click},
      {"coin", 0.4, false, 0.6f, Coin},
      {"win", 1.5, false, 0.7f, Win},
      {"fail", 1.2, false, 0.7f, Fail},
      {"scream1", 1.0, false, 0.8f, [](double s) { return Scream(s, 700, 0.3, 61); }},
      {"scream2", 1.2, false, 0.8f, [](double s) { return Scream(s, 420, 0.5, 62); }},
      {"scream3", 0.7, false, 0.8f, [](double s) { return Scream(s, 950, 0.2, 63); }},
  };
}

}  // namespace engine
