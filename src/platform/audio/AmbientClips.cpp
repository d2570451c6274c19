// Looping city backgrounds: each a quiet bed with scattered events (seeded, so repeatable).
#include <cmath>
#include <vector>

#include "platform/audio/ClipRecipe.h"
#include "platform/audio/Noise.h"
#include "platform/audio/Synth.h"

namespace engine {
namespace {

using namespace synth;

// Times of random events averaging `mean_gap` seconds apart over `seconds`.
std::vector<double> EventTimes(uint32_t seed, double seconds, double mean_gap) {
  Noise noise(seed);
  std::vector<double> times;
  // With Unit between 0 and 1, gaps run from 0.3 to 1.7 times the mean and average exactly one
  // mean: for 0.35 s, from 0.105 to 0.595 s. The 0.3 floor also keeps t moving forward.
  for (double t = mean_gap * noise.Unit(); t < seconds; t += mean_gap * (0.3 + 1.4 * noise.Unit()))
    times.push_back(t);
  return times;
}

// A steady hiss: white noise through a one-pole `filter` at `hz`, held at `level`.
Samples Hiss(double seconds, uint32_t seed, void (*filter)(Samples&, double), double hz,
             float level) {
  Samples out = WhiteNoise(seconds, seed);
  filter(out, hz);
  Shape(out, [level](double) { return level; });
  return out;
}

// One pitch held for `seconds`.
Samples SteadyTone(Wave wave, double seconds, double hz) {
  return Tone(wave, seconds, [hz](double) { return hz; });
}

// Distant traffic: a low rumble with a slow swell.
Samples TrafficBed(double seconds, uint32_t seed) {
  Samples out = BrownNoise(seconds, seed);
  LowPass(out, 250);
  // The gain moves between 0.4 and 1.0. One swell lasts 4 seconds, the length the recipes below
  // ask for, so it ends where it began and the loop has no jump in level.
  Shape(out, [](double t) { return 0.7f + 0.3f * Oscillator(Wave::Sine, t / 4.0); });
  return out;
}

Samples Chirp(double low_hz, double high_hz, double length) {
  Samples out =
      Tone(Wave::Sine, length, [=](double t) { return low_hz + (high_hz - low_hz) * t / length; });
  Shape(out, [length](double t) { return Envelope(t, length, 0.01, length * 0.5); });
  return out;
}

Samples TrafficHum(double seconds) {
  Samples out = TrafficBed(seconds, 101);
  // 60 Hz makes 240 whole cycles in 4 seconds, so the tone meets itself at the loop point.
  Samples hum = SteadyTone(Wave::Sine, seconds, 60.0);
  MixInto(out, hum, 0, 0.15f);
  return out;
}

Samples Birds(double seconds) {
  Samples out = Hiss(seconds, 102, LowPass, 1500, 0.05f);
  // Pitches and event times use separate seeds, so retuning the birds leaves their rhythm alone.
  Noise pitch(202);
  for (double t : EventTimes(302, seconds, 0.35)) {
    const double low = 2600 + 1200 * pitch.Unit();
    MixInto(out, Chirp(low, low * 1.4, 0.07), t, 0.4f);
  }
  return out;
}

Samples DistantHorns(double seconds) {
  Samples out = TrafficBed(seconds, 103);
  for (double t : EventTimes(303, seconds, 1.6)) {
    Samples horn = SteadyTone(Wave::Square, 0.4, 349.0);
    // The cut at 700 Hz lets the 349 Hz fundamental through and dulls the square wave's next
    // harmonic, at 1047 Hz, which makes the horn sound far off.
    LowPass(horn, 700);
    Shape(horn, [](double u) { return Envelope(u, 0.4, 0.02, 0.1); });
    MixInto(out, horn, t, 0.08f);
  }
  return out;
}

// Several voices, each a low saw chopped into syllables.
Samples CrowdMurmur(double seconds) {
  Samples out = Hiss(seconds, 104, LowPass, 700, 0.1f);
  Noise jitter(204);
  for (int voice = 0; voice < 6; ++voice) {
    // Each voice takes three draws in a fixed order from one generator; adding or reordering a
    // draw changes the voices after it too.
    const double hz = 110 + 110 * jitter.Unit();
    const double syllables = 3 + 2 * jitter.Unit();
    const double offset = jitter.Unit();
    Samples talk = SteadyTone(Wave::Saw, seconds, hz);
    LowPass(talk, 800);
    Shape(talk, [=](double t) {
      // The absolute value turns each sine cycle into two bursts, so 3 to 5 cycles a second give 6
      // to 10 syllables. The offset keeps the voices from pulsing together.
      return std::abs(Oscillator(Wave::Sine, syllables * t + offset)) * 0.15f;
    });
    MixInto(out, talk, 0);
  }
  return out;
}

// A fountain: hiss with droplets.
Samples Fountain(double seconds) {
  Samples out = Hiss(seconds, 105, HighPass, 2000, 0.2f);
  Noise pitch(205);
  for (double t : EventTimes(305, seconds, 0.05)) {
    Samples drop = SteadyTone(Wave::Sine, 0.03, 1800.0);
    Shape(drop, [](double u) { return Decay(u, 0.006); });
    // The random draw sets each drop's loudness, 0.2 to 0.5; its pitch stays at 1800 Hz.
    MixInto(out, drop, t, 0.2f + 0.3f * pitch.Unit());
  }
  return out;
}

// Road works: the traffic bed with bursts of hammering.
Samples RoadWorks(double seconds) {
  Samples out = TrafficBed(seconds, 106);
  for (double burst : EventTimes(306, seconds, 1.5)) {
    for (int hit = 0; hit < 4; ++hit) {
      // Seeds 406 to 409 give four different thuds, the same four in every burst.
      Samples thud = WhiteNoise(0.08, 406 + static_cast<uint32_t>(hit));
      LowPass(thud, 500);
      Shape(thud, [](double u) { return Decay(u, 0.02); });
      MixInto(out, thud, burst + 0.18 * hit, 0.6f);
    }
  }
  return out;
}

// A warm night: crickets pulsing over a faint hum.
Samples NightCrickets(double seconds) {
  Samples out = TrafficBed(seconds, 107);
  // Scales the whole bed, swell included, to between 0.16 and 0.4.
  Shape(out, [](double) { return 0.4f; });
  for (double t : EventTimes(307, seconds, 0.6)) {
    Samples cricket = SteadyTone(Wave::Sine, 0.2, 4500.0);
    Shape(cricket, [](double u) {
      // The square wave switches the tone on and off 30 times a second, so a 0.2 s cricket has six
      // pulses.
      return Envelope(u, 0.2, 0.01, 0.05) * (Oscillator(Wave::Square, 30.0 * u) > 0 ? 1.0f : 0.0f);
    });
    MixInto(out, cricket, t, 0.15f);
  }
  return out;
}

}  // namespace

// The table holds function pointers, so building it synthesises nothing.
std::vector<ClipRecipe> AmbientRecipes() {
  return {
      {"ambient_city1", 4.0, true, 0.5f, TrafficHum},
      {"ambient_city2", 4.0, true, 0.4f, Birds},
      {"ambient_city3", 4.0, true, 0.5f, DistantHorns},
      {"ambient_city4", 4.0, true, 0.45f, CrowdMurmur},
      {"ambient_city5", 4.0, true, 0.35f, Fountain},
      {"ambient_city6", 4.0, true, 0.5f, RoadWorks},
      {"ambient_city7", 4.0, true, 0.35f, NightCrickets},
  };
}

}  // namespace engine
