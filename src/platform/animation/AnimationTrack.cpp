/*
 * Samples a track by clamping to the end keys, then finding the pair of keys around the time and
 * blending them. The caller's hint spares the search while the time stays within one pair.
 */
#include "platform/animation/AnimationTrack.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

glm::vec4 AnimationTrack::Sample(float time) const {
  size_t hint = 0;
  return Sample(time, hint);
}

glm::vec4 AnimationTrack::Sample(float time, size_t& hint) const {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`; the one before it exists since time > keys.front().time.
  if (hint + 1 >= keys.size() || keys[hint].time > time || time >= keys[hint + 1].time) {
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    hint = static_cast<size_t>(next - keys.begin()) - 1;
  }
  const Keyframe& before = keys[hint];
  const Keyframe& next = keys[hint + 1];
  if (value == TrackValue::Bool) return before.value;
  // Keys at 0 and 0.4 sampled at 0.1 give 0.25. The divisor is above zero because key times
  // strictly increase.
  const float fraction = (time - before.time) / (next.time - before.time);
  return glm::mix(before.value, next.value, fraction);
}

}  // namespace engine
