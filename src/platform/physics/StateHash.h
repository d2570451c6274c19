#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class World;

// A fingerprint of simulation state for determinism checks (FNV-1a, 64 bits). Numbers are
// rounded to a quantum before they are mixed, so builds whose floating point differs only in
// the last bits (debug, optimised, sanitized) give the same hash for the same play.
class StateHash {
 public:
  static constexpr double kQuantum = 1e-4;  // metres, m/s, quaternion parts, radians per second

  void Add(double value);
  void Add(std::string_view text);
  // Every rigid body of the world, in creation order: position, rotation, linear and angular
  // velocity. Hidden bodies and templates count too, so showing one moves the hash.
  void AddBodies(const World& world);

  uint64_t value() const { return hash_; }
  // Sixteen hex digits.
  std::string Hex() const;

 private:
  void Mix(uint64_t word);
  uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace engine
