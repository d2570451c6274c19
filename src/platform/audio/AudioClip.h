#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Mono 16-bit PCM made by the clip library.
struct AudioClip {
  static constexpr int kSampleRate = 44100;  // samples a second

  std::string name;
  bool loops = false;  // its end runs smoothly into its start
  std::vector<int16_t> samples;

  double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace engine
