#pragma once

#include <cstdint>

namespace engine {

// Game and real time of the running game, in seconds. Frames are fed their unscaled length by
// the main loop: measured in a window, exactly 1/60 s in headless runs, so a headless run is
// deterministic and a test simulates minutes in milliseconds.
class Clock {
 public:
  static constexpr double kFixedStep = 0.02;  // physics step, game seconds
  static constexpr double kMaxFrame = 0.1;    // longer frames are clipped (debugger stops)
  static constexpr int kMaxStepsPerFrame = 8;
  // Waits compare times with this slack: sums of 1/60 are not exact.
  static constexpr double kEpsilon = 1e-6;

  // Starts a frame of `unscaled_dt` seconds; `real_dt` is the wall-clock length (equal to it in
  // headless runs). Returns how many physics steps are due this frame.
  int BeginFrame(double unscaled_dt, double real_dt);
  // Marks one due physics step as done: advances fixed time.
  void CompleteFixedStep();

  double deltaTime() const { return delta_time_; }
  double unscaledDeltaTime() const { return unscaled_delta_time_; }
  double fixedDeltaTime() const { return kFixedStep; }
  double timeScale() const { return time_scale_; }
  void SetTimeScale(double scale) { time_scale_ = scale < 0 ? 0 : scale; }
  double time() const { return time_; }                   // scaled seconds since start
  double fixedTime() const { return fixed_time_; }        // scaled, advances in whole steps
  double unscaledTime() const { return unscaled_time_; }  // unscaled seconds since start
  // Wall-clock seconds since start, the app's time in the background included.
  double realtimeSinceStartup() const { return real_time_; }
  // Wall-clock seconds the app spent in the foreground: what the game's real-time waits count.
  double foregroundRealtime() const { return real_time_ - background_time_; }
  // While the app is paused (sent to the background, or behind a full-screen ad) frames pass
  // with no game or unscaled time and no physics steps; only the wall clock runs on.
  void SetApplicationPaused(bool paused) { app_paused_ = paused; }
  bool applicationPaused() const { return app_paused_; }
  int64_t frameCount() const { return frame_count_; }

 private:
  double delta_time_ = 0;
  double unscaled_delta_time_ = 0;
  double time_scale_ = 1;
  double time_ = 0;
  double fixed_time_ = 0;
  double fixed_accumulator_ = 0;
  double unscaled_time_ = 0;
  double real_time_ = 0;
  double background_time_ = 0;
  bool app_paused_ = false;
  int64_t frame_count_ = 0;
};

}  // namespace engine
