/*
 * Turns the length of a frame into scaled, unscaled and wall-clock totals and counts the physics
 * steps due, each of which CompleteFixedStep then adds to fixed time.
 */
#include "platform/time/Clock.h"

#include <algorithm>

namespace engine {

int Clock::BeginFrame(double unscaled_dt, double real_dt) {
  if (app_paused_) {
    unscaled_delta_time_ = delta_time_ = 0;
    real_time_ += real_dt;
    background_time_ += real_dt;
    ++frame_count_;
    return 0;
  }
  unscaled_delta_time_ = std::clamp(unscaled_dt, 0.0, kMaxFrame);
  delta_time_ = unscaled_delta_time_ * time_scale_;
  unscaled_time_ += unscaled_delta_time_;
  real_time_ += real_dt;
  time_ += delta_time_;
  ++frame_count_;

  fixed_accumulator_ += delta_time_;
  int steps = 0;
  while (fixed_accumulator_ + kEpsilon >= kFixedStep && steps < kMaxStepsPerFrame) {
    fixed_accumulator_ -= kFixedStep;
    ++steps;
  }
  // At time scale 2 a 0.1 s frame adds 0.2: eight steps leave 0.04, cut to 0.02 so no backlog
  // builds up.
  if (steps == kMaxStepsPerFrame) fixed_accumulator_ = std::min(fixed_accumulator_, kFixedStep);
  return steps;
}

void Clock::CompleteFixedStep() { fixed_time_ += kFixedStep; }

}  // namespace engine
