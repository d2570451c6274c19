#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/ParticlePreset.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

constexpr size_t kMaxParticles = 4000;  // per emitter; a runaway rate stops here

}  // namespace

void ParticleEmitter::Awake() {
  random_.seed(static_cast<unsigned>(gameObject().id() * 2654435761u + 1));
  settings_ = FindParticlePreset(preset);
  if (!settings_) {
    log::Error("ParticleEmitter on \"" + gameObject().Path() + "\": preset: expected one of " +
               ParticlePresetNames() + ", got \"" + preset + "\"");
    return;
  }
  if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
  if (!settings_) return;
  playing_ = true;
  Emit(settings_->burst);
}

float ParticleEmitter::Random(float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random_);
}

void ParticleEmitter::Emit(int count) {
  if (!settings_) return;
  const ParticlePreset& p = *settings_;
  const glm::vec3 origin = transform().position();
  for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
    Particle particle;
    particle.born = clock_;
    particle.origin = origin + glm::vec3(Random(-1, 1), Random(-1, 1), Random(-1, 1)) * p.spawn_box;
    particle.velocity =
        p.velocity + glm::vec3(Random(-1, 1), Random(-1, 1), Random(-1, 1)) * p.spread;
    particle.life = Random(p.life_min, p.life_max);
    particle.color =
        p.colors[static_cast<size_t>(random_() % static_cast<unsigned>(p.color_count))];
    particles_.push_back(particle);
  }
}

void ParticleEmitter::Update() {
  if (!settings_) return;
  const ParticlePreset& p = *settings_;
  const auto dt = static_cast<float>(time().deltaTime());
  clock_ += dt;
  const auto dead = [this](const Particle& particle) {
    return clock_ - particle.born >= particle.life;
  };
  // The oldest mostly go first, and they are at the front: dropped there, the others unmoved.
  // When all live equally long (rain), none behind a live one can have ended.
  while (!particles_.empty() && dead(particles_.front())) particles_.pop_front();
  const bool in_order = p.life_min == p.life_max;
  if (!in_order && std::any_of(particles_.begin(), particles_.end(), dead)) {
    std::erase_if(particles_, dead);
  }
  if (playing_ && p.looping) {
    owed_ += p.rate * dt;
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    Emit(due);
  } else if (!p.looping) {
    playing_ = !particles_.empty();
  }
}

// dv/dt = g - k v, from v0 at x0: x(t) = x0 + g t / k + (v0 - g / k) (1 - e^(-k t)) / k, and the
// plain ballistic arc without drag.
glm::vec3 ParticleEmitter::PositionOf(const Particle& particle) const {
  const float t = AgeOf(particle);
  const glm::vec3 g(0.0f, -settings_->gravity, 0.0f);
  const float k = settings_->drag;
  if (k == 0.0f) return particle.origin + particle.velocity * t + 0.5f * g * t * t;
  const glm::vec3 terminal = g / k;
  return particle.origin + terminal * t +
         (particle.velocity - terminal) * (-std::expm1(-k * t) / k);
}

glm::vec3 ParticleEmitter::SizeOf(const Particle& particle) const {
  const float t = std::clamp(AgeOf(particle) / particle.life, 0.0f, 1.0f);
  const float size = settings_->size_start + (settings_->size_end - settings_->size_start) * t;
  return settings_->stretch * size;
}

}  // namespace engine
