#include "platform/time/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(20261222u);
  return generator;
}

}  // namespace

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

// The draws are written out rather than left to std::uniform_*_distribution, whose mapping each
// standard library chooses for itself: the desktop's and the browser's builds differ there, and
// every build must draw the same numbers. These are the mappings the desktop's library (GCC's)
// makes from the 32-bit generator, so the draws of earlier runs stay as they were.

int RandomRange(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  // Lemire's nearly divisionless mapping of a 32-bit draw onto `range` values.
  const uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(max_exclusive) - min);
  uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(Generator()())) * range;
  auto low = static_cast<uint32_t>(product);
  if (low < range) {
    const uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<uint64_t>(static_cast<uint32_t>(Generator()())) * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float RandomValue() {
  // One draw over 2^32, rounded to float; a draw that rounds up to 1 is the float just below.
  const float value = static_cast<float>(static_cast<uint32_t>(Generator()())) / 4294967296.0f;
  return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

}  // namespace engine
