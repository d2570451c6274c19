/*
 * Holds the fixed table of particle effects and looks them up by name. ParticleEmitter keeps the
 * pointer it gets from FindParticlePreset and reads rates, speeds and colours through it on later
 * frames, which works because the table lives as long as the program.
 */
#include "platform/render/ParticlePreset.h"

namespace engine {
namespace {

constexpr Color kGrey{0.55f, 0.55f, 0.55f, 1};
constexpr Color kDark{0.3f, 0.3f, 0.32f, 1};
constexpr Color kRed{0.95f, 0.2f, 0.2f, 1};
constexpr Color kYellow{1, 0.85f, 0.15f, 1};
constexpr Color kBlue{0.2f, 0.5f, 1, 1};
constexpr Color kGreen{0.2f, 0.85f, 0.3f, 1};
constexpr Color kPink{1, 0.4f, 0.8f, 1};
constexpr Color kOrange{1, 0.5f, 0.1f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRain{0.7f, 0.78f, 0.9f, 1};

// Rows are filled by position, so their order must follow the fields of ParticlePreset. The number
// before the colours must match how many are listed, 1 to 5: the emitter takes a random number
// modulo it. A negative gravity rises, as smoke does. Rain has equal life bounds, which spares the
// emitter a full scan for dead particles; at 600 a second for 0.8 s about 480 are alive, well
// under its cap of 4000.
const ParticlePreset kPresets[] = {
    // name, shape, unlit, looping, rate, burst, life, velocity, spread, gravity, drag,
    // size start/end, stretch, spawn box, colours
    {"smoke",
     "sphere",
     false,
     true,
     12,
     0,
     1.2f,
     2.0f,
     {0, 1.2f, 0},
     0.4f,
     -0.3f,
     0.5f,
     0.25f,
     0.9f,
     {1, 1, 1},
     {0.1f, 0.1f, 0.1f},
     2,
     {kGrey, kDark}},
    {"confetti",
     "box",
     true,
     false,
     0,
     120,
     2.0f,
     3.0f,
     {0, 6, 0},
     4,
     4,
     0.8f,
     0.15f,
     0.12f,
     {1, 0.15f, 0.6f},
     {0.3f, 0.1f, 0.3f},
     5,
     {kRed, kYellow, kBlue, kGreen, kPink}},
    {"explosion",
     "sphere",
     true,
     false,
     0,
     60,
     0.4f,
     0.9f,
     {0, 2, 0},
     9,
     3,
     2.5f,
     0.8f,
     0.1f,
     {1, 1, 1},
     {0.3f, 0.3f, 0.3f},
     3,
     {kOrange, kYellow, kDark}},
    {"rain",
     "box",
     true,
     true,
     600,
     0,
     0.8f,
     0.8f,
     {0, -14, 0},
     0.3f,
     0,
     0,
     0.03f,
     0.03f,
     {1, 18, 1},
     {25, 8, 25},
     1,
     {kRain}},
    {"sparks",
     "box",
     true,
     false,
     0,
     30,
     0.2f,
     0.5f,
     {0, 1.5f, 0},
     5,
     9.8f,
     1,
     0.06f,
     0.02f,
     {1, 1, 1},
     {0.05f, 0.05f, 0.05f},
     2,
     {kYellow, kOrange}},
    {"celebration",
     "box",
     true,
     true,
     80,
     60,
     1.5f,
     2.5f,
     {0, 8, 0},
     3,
     6,
     0.6f,
     0.18f,
     0.14f,
     {1, 0.15f, 0.6f},
     {2, 0.2f, 2},
     5,
     {kYellow, kWhite, kPink, kBlue, kGreen}},
};

}  // namespace

const ParticlePreset* FindParticlePreset(const std::string& name) {
  for (const ParticlePreset& preset : kPresets) {
    // Compares the text exactly, so "Smoke" finds nothing.
    if (name == preset.name) return &preset;
  }
  return nullptr;
}

// Written by hand: a new row in kPresets needs its name added here.
const char* ParticlePresetNames() {
  return "smoke, confetti, explosion, rain, sparks, celebration";
}

}  // namespace engine
