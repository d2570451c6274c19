// The bus radio: short looping tunes of four bars of melody and bass over a simple beat.
#include <vector>

#include "platform/audio/ClipRecipe.h"
#include "platform/audio/Synth.h"

namespace engine {
namespace {

using namespace synth;

// Four bars of 4/4: melody in eighth notes, bass in quarter notes, as MIDI note numbers
// (0 rests).
struct Tune {
  double bpm;
  Wave lead;
  std::vector<int> melody;  // 32 eighths
  std::vector<int> bass;    // 16 quarters
};

double Eighth(const Tune& tune) { return 30.0 / tune.bpm; }
double Bars(const Tune& tune) { return 32 * Eighth(tune); }

Samples Note(Wave wave, int midi, double length) {
  const double hz = NoteHz(midi);
  Samples out = Tone(wave, length, [hz](double) { return hz; });
  Shape(out, [length](double t) { return Envelope(t, length, 0.005, length * 0.3); });
  return out;
}

// A kick: a sine falling from 120 to 50 Hz.
Samples Kick() {
  Samples out = Tone(Wave::Sine, 0.15, [](double t) { return 50.0 + 70.0 * (1.0 - t / 0.15); });
  Shape(out, [](double t) { return Decay(t, 0.04); });
  return out;
}

Samples HiHat() {
  Samples out = WhiteNoise(0.04, 77);
  HighPass(out, 6000);
  Shape(out, [](double t) { return Decay(t, 0.008); });
  return out;
}

// Plays the tune over `seconds`, wrapping round so a loop's tail repeats its head.
Samples Play(const Tune& tune, double seconds) {
  Samples out(SampleCount(seconds), 0.0f);
  const double step = Eighth(tune);
  const Samples kick = Kick();
  const Samples hat = HiHat();
  for (size_t i = 0; static_cast<double>(i) * step < seconds; ++i) {
    const double at = static_cast<double>(i) * step;
    if (int midi = tune.melody[i % 32]) MixInto(out, Note(tune.lead, midi, step * 0.9), at, 0.35f);
    if (i % 2 == 0) {
      if (int midi = tune.bass[(i / 2) % 16]) {
        MixInto(out, Note(Wave::Triangle, midi, step * 1.8), at, 0.5f);
      }
    }
    if (i % 4 == 0) MixInto(out, kick, at, 0.6f);
    MixInto(out, hat, at, 0.15f);
  }
  LowPass(out, 6000);
  return out;
}

const Tune kMorning{120,
                    Wave::Triangle,
                    {72, 0, 76, 79, 76, 0, 74, 72, 74, 0,  79, 0,  83, 81, 79, 0,
                     76, 0, 72, 76, 81, 0, 79, 76, 77, 76, 74, 72, 74, 0,  72, 0},
                    {48, 48, 55, 48, 43, 43, 50, 43, 45, 45, 52, 45, 41, 41, 48, 41}};
const Tune kEvening{100,
                    Wave::Square,
                    {69, 72, 76, 72, 74, 0, 72, 71, 69, 0, 64, 0, 65, 67, 69, 0,
                     72, 71, 69, 67, 65, 0, 64, 65, 67, 0, 71, 0, 69, 0,  0,  0},
                    {45, 52, 45, 52, 41, 48, 41, 48, 43, 50, 43, 50, 40, 47, 40, 47}};
const Tune kExpress{140,
                    Wave::Saw,
                    {77, 0,  81, 84, 0,  81, 79, 77, 79, 0, 76, 0,  72, 74, 76, 0,
                     74, 77, 81, 0,  79, 77, 76, 74, 72, 0, 0,  77, 76, 0,  77, 0},
                    {41, 45, 48, 45, 48, 43, 46, 43, 46, 50, 53, 50, 48, 43, 41, 0}};

ClipRecipe Radio(const char* name, const Tune& tune) {
  return {name, Bars(tune), true, 0.6f, [&tune](double seconds) { return Play(tune, seconds); }};
}

}  // namespace

std::vector<ClipRecipe> RadioRecipes() {
  return {Radio("radio1", kMorning), Radio("radio2", kEvening), Radio("radio3", kExpress)};
}

}  // namespace engine
