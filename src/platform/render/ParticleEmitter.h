#pragma once

#include <deque>
#include <glm/vec3.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

struct ParticlePreset;

// A simple particle effect at the object: a smoke puff, confetti, an explosion, rain, sparks or
// a celebration (see ParticlePreset). Particles live in world space and move with game time;
// the randomness is seeded from the object, so a headless run repeats exactly.
//
// A particle keeps only how it was born: where it is now follows from its age in closed form
// (gravity and drag), so a frame costs nothing per particle but the check for its end, and the
// path is the same at any frame rate.
class ParticleEmitter : public Component {
 public:
  struct Particle {
    glm::vec3 origin{0.0f};    // where it was born (world, metres)
    glm::vec3 velocity{0.0f};  // at birth (m/s)
    double born = 0;           // on the emitter's clock (s)
    float life = 1;            // seconds
    Color color;
  };

  std::string preset = "smoke";
  bool playOnAwake = true;

  void Awake() override;
  void Update() override;
  void Play();
  void Stop() { playing_ = false; }
  void Emit(int count);
  void Clear() { particles_.clear(); }

  bool playing() const { return playing_; }
  const std::deque<Particle>& particles() const { return particles_; }
  // Seconds since the particle was born.
  float AgeOf(const Particle& particle) const { return static_cast<float>(clock_ - particle.born); }
  // Where the particle is now (world, metres).
  glm::vec3 PositionOf(const Particle& particle) const;
  // The particle's size in metres now (it grows or shrinks over its life).
  glm::vec3 SizeOf(const Particle& particle) const;
  const ParticlePreset* settings() const { return settings_; }

 private:
  float Random(float low, float high);
  const ParticlePreset* settings_ = nullptr;
  std::deque<Particle> particles_;  // in the order they were emitted
  std::minstd_rand random_;
  double clock_ = 0;  // game seconds this emitter has been updated for
  float owed_ = 0;    // fraction of a particle carried to the next frame
  bool playing_ = false;
};

}  // namespace engine
