#include "platform/animation/AnimationTrack.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

glm::vec4 AnimationTrack::Sample(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`; the one before it exists since time > keys.front().time.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& before = *(next - 1);
  if (value == TrackValue::Bool) return before.value;
  const float fraction = (time - before.time) / (next->time - before.time);
  return glm::mix(before.value, next->value, fraction);
}

}  // namespace engine
