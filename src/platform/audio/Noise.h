#pragma once

#include <cstdint>

namespace engine {

// Seeded white noise (xorshift32): the same seed gives the same clip on every machine, unlike
// the standard distributions whose output the library may choose.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

  // Uniform in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }
  // Uniform in [0, 1).
  float Unit() { return (Next() + 1.0f) * 0.5f; }

 private:
  uint32_t state_;
};

}  // namespace engine
