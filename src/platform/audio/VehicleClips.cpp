// The bus and the street: engine, starter, horn, brakes, doors, gears, crashes, wind; the
// cars and people passing by.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/ClipRecipe.h"
#include "platform/audio/Synth.h"

namespace engine {
namespace {

using namespace synth;

Samples Constant(Wave wave, double seconds, double hz) {
  return Tone(wave, seconds, [hz](double) { return hz; });
}

// A diesel at idle: a low saw throbbing with the cylinders' firing, over a rumble.
Samples EngineIdle(double seconds) {
  Samples out = Constant(Wave::Saw, seconds, 48.0);
  LowPass(out, 400);
  MixInto(out, BrownNoise(seconds, 11), 0, 0.6f);
  Shape(out, [](double t) { return 0.7f + 0.3f * Oscillator(Wave::Sine, 12.0 * t); });
  return out;
}

// The engine under load, on the idle's note: a brighter saw with its firing pulse and the
// intake's roar. A steady loop; the engine's sound raises its pitch with the revolutions.
Samples EngineRev(double seconds) {
  Samples out = Constant(Wave::Saw, seconds, 48.0);
  MixInto(out, Constant(Wave::Square, seconds, 96.0), 0, 0.3f);
  LowPass(out, 900);
  MixInto(out, BrownNoise(seconds, 12), 0, 0.4f);
  Shape(out, [](double t) { return 0.8f + 0.2f * Oscillator(Wave::Sine, 24.0 * t); });
  return out;
}

// The starter cranking, a buzz pulsing with each compression, then the engine catching with a
// flare of revs and settling towards idle.
Samples EngineStart(double seconds) {
  constexpr double kCranking = 0.6;
  Samples out = Constant(Wave::Saw, kCranking, 110.0);
  LowPass(out, 1200);
  Shape(out, [](double t) { return 0.25f + 0.25f * Oscillator(Wave::Sine, 7.0 * t); });
  out.resize(SampleCount(seconds));  // room for the engine catching after the starter
  const double running = seconds - kCranking + 0.05;
  Samples caught = Tone(Wave::Saw, running, [](double t) { return 48.0 + 70.0 * Decay(t, 0.2); });
  LowPass(caught, 500);
  MixInto(caught, BrownNoise(running, 13), 0, 0.5f);
  // Still running at the end, where the idle loop has taken over: only a short fade.
  Shape(caught, [running](double t) { return Envelope(t, running, 0.03, 0.08); });
  MixInto(out, caught, kCranking - 0.05);
  return out;
}

// Two flat square tones a third apart, like an air horn: a steady loop for as long as it is
// held (the mix fades it in and out).
Samples Horn(double seconds) {
  Samples out = Constant(Wave::Square, seconds, 311.0);
  MixInto(out, Constant(Wave::Square, seconds, 392.0), 0, 0.8f);
  LowPass(out, 2500);
  return out;
}

// A noise burst for the impact, a thump, and metal ringing at inharmonic partials.
Samples Crash(double seconds) {
  Samples out = WhiteNoise(seconds, 21);
  LowPass(out, 3000);
  Shape(out, [](double t) { return Decay(t, 0.2); });
  Samples thump = Constant(Wave::Sine, 0.4, 55.0);
  Shape(thump, [](double t) { return Decay(t, 0.1); });
  MixInto(out, thump, 0, 1.2f);
  for (double hz : {523.0, 1187.0, 1733.0}) {
    Samples ring = Constant(Wave::Sine, seconds, hz);
    Shape(ring, [](double t) { return Decay(t, 0.35); });
    MixInto(out, ring, 0.02, 0.25f);
  }
  return out;
}

// A pneumatic door: a hiss, then the leaves closing with a thunk.
Samples Door(double seconds) {
  Samples out = WhiteNoise(seconds, 31);
  HighPass(out, 1500);
  Shape(out, [](double t) { return 0.5f * Envelope(t, 0.42, 0.04, 0.2); });
  Samples thunk = Constant(Wave::Sine, 0.15, 80.0);
  Shape(thunk, [](double t) { return Decay(t, 0.03); });
  MixInto(out, thunk, 0.42, 1.0f);
  return out;
}

// An air brake: a squeal with a wobble, and a release hiss at the end.
Samples Brake(double seconds) {
  Samples out = Tone(Wave::Sine, seconds,
                     [](double t) { return 2200.0 + 60.0 * std::sin(6.28318 * 7.0 * t); });
  Shape(out, [](double t) { return 0.5f * Envelope(t, 0.7, 0.05, 0.2); });
  Samples hiss = WhiteNoise(seconds - 0.6, 32);
  HighPass(hiss, 2500);
  Shape(hiss, [](double t) { return Decay(t, 0.12); });
  MixInto(out, hiss, 0.6, 0.6f);
  return out;
}

// A gearbox clunk: a short low knock and a click.
Samples Gear(double seconds) {
  Samples out = WhiteNoise(seconds, 41);
  LowPass(out, 600);
  Shape(out, [](double t) { return Decay(t, 0.03); });
  Samples click = WhiteNoise(0.01, 42);
  MixInto(out, click, 0.08, 0.4f);
  return out;
}

// Low-passed noise swelling and easing at a third of a hertz.
Samples Wind(double seconds) {
  Samples out = WhiteNoise(seconds, 51);
  LowPass(out, 500);
  LowPass(out, 900);
  Shape(out, [](double t) { return 0.6f + 0.4f * Oscillator(Wave::Sine, t / 3.0); });
  return out;
}

// A passing car: a small petrol engine's hum, an octave and more above the bus's diesel, with
// its tyres' hiss on the road. Quiet and smooth, to sit under the bus.
Samples CarEngine(double seconds) {
  Samples out = Constant(Wave::Saw, seconds, 110.0);
  MixInto(out, Constant(Wave::Triangle, seconds, 220.0), 0, 0.4f);
  LowPass(out, 700);
  Samples tyres = WhiteNoise(seconds, 61);
  LowPass(tyres, 1500);
  HighPass(tyres, 300);
  MixInto(out, tyres, 0, 0.5f);
  return out;
}

// Steps on a pavement: a soft heel tap twice a second.
Samples Footsteps(double seconds) {
  Samples out(SampleCount(seconds), 0.0f);
  for (double at = 0.1; at + 0.1 < seconds; at += 0.5) {
    Samples tap = WhiteNoise(0.08, static_cast<uint32_t>(71 + at * 10));
    LowPass(tap, 900);
    Shape(tap, [](double t) { return Decay(t, 0.015); });
    MixInto(out, tap, at);
  }
  return out;
}

}  // namespace

std::vector<ClipRecipe> VehicleRecipes() {
  return {
      {"engine_idle", 1.0, true, 0.7f, EngineIdle},
      {"engine_rev", 1.0, true, 0.8f, EngineRev},
      {"engine_start", 1.6, false, 0.8f, EngineStart},
      {"horn", 0.8, true, 0.8f, Horn},
      {"crash", 1.2, false, 0.9f, Crash},
      {"door", 0.6, false, 0.7f, Door},
      {"brake", 1.0, false, 0.6f, Brake},
      {"gear", 0.25, false, 0.6f, Gear},
      {"wind", 3.0, true, 0.5f, Wind},
      {"car_engine", 1.0, true, 0.6f, CarEngine},
      {"footsteps", 2.0, true, 0.6f, Footsteps},
  };
}

}  // namespace engine
