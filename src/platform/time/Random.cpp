/*
 * Draws integers and floats from one shared Mersenne Twister, so each draw also shifts the results
 * of later ones.
 */
#include "platform/time/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(20261222u);
  return generator;
}

}  // namespace

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

int RandomRange(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  // The distribution includes its upper end, hence the minus one: (0, 3) draws 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max_exclusive - 1)(Generator());
}

float RandomValue() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

}  // namespace engine
