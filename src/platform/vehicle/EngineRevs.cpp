/*
 * Turns a speed share into a gear and smoothed revolutions, both carried from one step to the
 * next.
 */
#include "platform/vehicle/EngineRevs.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool EngineRevs::Step(float speed_share, bool on_throttle, double seconds) {
  const float share = std::clamp(speed_share, 0.0f, 1.0f);
  const int before = gear_;
  const int top = static_cast<int>(kGearTop.size()) - 1;
  while (gear_ < top && share / kGearTop[gear_] >= kChangeUp) ++gear_;
  while (gear_ > 0 && share / kGearTop[gear_ - 1] < kChangeDown) --gear_;
  // At share 0.18 first gear turns 0.9, so second is taken and turns 0.45, or 0.504 on the
  // throttle.
  const float target =
      std::clamp(share / kGearTop[gear_] * (on_throttle ? 1.0f + kSlip : 1.0f), 0.0f, 1.0f);
  const auto follow = static_cast<float>(1.0 - std::exp(-seconds / kGlideSeconds));
  revs_ += (target - revs_) * follow;
  return gear_ != before;
}

void EngineRevs::Reset() {
  gear_ = 0;
  revs_ = 0.0f;
}

}  // namespace engine
