#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace engine {

class SkySettings;

// Lightning over a stormy sky: now and then the scene's light jumps up for a moment, once or
// twice, then falls back, with thunder when a clip is named. Flashes only while the sky on its
// object has the "storm" weather. The pauses come from a seeded generator, so headless runs
// repeat exactly.
class Lightning : public Component {
 public:
  float minPause = 4.0f;    // game seconds between strikes, at least
  float maxPause = 11.0f;   // and at most
  float brightness = 3.0f;  // light level during a flash
  int seed = 7;

  int strikes = 0;  // so far, for scripts and tests

  void Start() override;

 private:
  Sequence Storm();
  float NextPause();

  uint32_t state_ = 0;
};

}  // namespace engine
