#include "platform/render/Lightning.h"

#include "platform/render/SkySettings.h"
#include "platform/scene/GameObject.h"

namespace engine {

void Lightning::Start() {
  state_ = static_cast<uint32_t>(seed) * 2654435761u + 1u;
  StartSequence(Storm());
}

float Lightning::NextPause() {
  // A small linear congruential step is plenty for when the next flash comes.
  state_ = state_ * 1664525u + 1013904223u;
  const float unit = static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  return minPause + (maxPause - minPause) * unit;
}

Sequence Lightning::Storm() {
  for (;;) {
    co_await Wait(NextPause());
    SkySettings* sky = gameObject().GetComponent<SkySettings>();
    if (!sky || sky->weather != "storm") continue;
    const float calm = sky->lightLevel;
    ++strikes;
    // A bright flash, a flicker of dark, a second weaker flash.
    sky->lightLevel = brightness;
    co_await Wait(0.08);
    sky->lightLevel = calm;
    co_await Wait(0.06);
    sky->lightLevel = (brightness + calm) / 2.0f;
    co_await Wait(0.1);
    sky->lightLevel = calm;
  }
}

}  // namespace engine
