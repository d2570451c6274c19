#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>

#include "platform/scene/Color.h"

namespace engine {

// How an emitter's particles are born, move and look. Speeds in m/s, times in seconds, sizes in
// metres.
struct ParticlePreset {
  const char* name;
  const char* shape;  // a primitive: "box" or "sphere"
  bool unlit;
  bool looping;  // keeps emitting at `rate` until stopped
  float rate;    // particles per second while looping
  int burst;     // particles at Play
  float life_min, life_max;
  glm::vec3 velocity;  // every particle's base velocity
  float spread;        // random speed in any direction, added
  float gravity;       // downwards acceleration
  float drag;          // fraction of velocity lost per second
  float size_start, size_end;
  glm::vec3 stretch;    // per-axis factor on the size (rain streaks)
  glm::vec3 spawn_box;  // half extents of the box particles are born in, around the emitter
  int color_count;
  std::array<Color, 5> colors;  // each particle picks one
};

// "smoke", "confetti", "explosion", "rain", "sparks", "celebration"; nullptr when unknown.
const ParticlePreset* FindParticlePreset(const std::string& name);
const char* ParticlePresetNames();

}  // namespace engine
