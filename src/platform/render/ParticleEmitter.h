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
class ParticleEmitter : public Component {
 public:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0, life = 1;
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
  // The particle's size in metres now (it grows or shrinks over its life).
  glm::vec3 SizeOf(const Particle& particle) const;
  const ParticlePreset* settings() const { return settings_; }

 private:
  float Random(float low, float high);
  const ParticlePreset* settings_ = nullptr;
  std::deque<Particle> particles_;  // in the order they were emitted
  std::minstd_rand random_;
  float owed_ = 0;  // fraction of a particle carried to the next frame
  bool playing_ = false;
};

}  // namespace engine
