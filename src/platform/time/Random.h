#pragma once

#include <cstdint>

namespace engine {

// The game's dice: one generator for the whole run, seeded with a fixed value so a headless
// run replays the same draws; SeedRandom starts a new series.
void SeedRandom(uint32_t seed);
// A whole number in [min, max_exclusive); min when the range is empty.
int RandomRange(int min, int max_exclusive);
// A number in [0, 1).
float RandomValue();

}  // namespace engine
