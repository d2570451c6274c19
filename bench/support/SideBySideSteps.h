#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// One step of a scene through the engine timed next to one step of a bare library world that
// does the same work: the two step in turn, so that both meet the same point of the run, and the
// benchmark's own time is the engine's step. Each side has `void Step(int step)`.
template <class EngineSide, class BareSide>
class SideBySideSteps {
 public:
  SideBySideSteps(EngineSide& engine_side, BareSide& bare_side)
      : engine_side_(engine_side), bare_side_(bare_side) {}

  // Steps both sides untimed up to step `steps` (bodies settle, pair caches fill).
  void Settle(int steps) {
    for (; step_ < steps; ++step_) {
      engine_side_.Step(step_);
      bare_side_.Step(step_);
    }
  }

  // The benchmark's loop: one step of each side per iteration.
  void Run(benchmark::State& state) {
    for (auto _ : state) {
      ++step_;
      const auto t0 = Clock::now();
      engine_side_.Step(step_);
      const auto t1 = Clock::now();
      bare_side_.Step(step_);
      const auto t2 = Clock::now();
      engine_total_ += Seconds(t1 - t0);
      bare_total_ += Seconds(t2 - t1);
      state.SetIterationTime(Seconds(t1 - t0));
    }
    steps_ = static_cast<double>(state.iterations());
  }

  // After Run: the mean step of each side in seconds, and engine time over bare time.
  double EngineSecondsPerStep() const { return engine_total_ / steps_; }
  double BareSecondsPerStep() const { return bare_total_ / steps_; }
  double Ratio() const { return engine_total_ / bare_total_; }

 private:
  using Clock = std::chrono::steady_clock;
  static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

  EngineSide& engine_side_;
  BareSide& bare_side_;
  int step_ = 0;
  double engine_total_ = 0;
  double bare_total_ = 0;
  double steps_ = 0;
};
