#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// How much of the frame's resolution the 3D view draws at: the world goes into an offscreen
// target of scale x the frame's size, stretched over the frame; the user interface is drawn
// after it at full resolution, so it stays sharp. Either a fixed scale, or automatic: first the
// device's choice (a budget of 3D pixels for the frame's size and the device's memory), then
// moved by the measured frame time toward a frame rate the player can drive at.
class RenderScale {
 public:
  static constexpr float kLowest = 0.5f;
  static constexpr float kHighest = 1.0f;
  // 3D pixels a frame may cost at the start: a 1280x720 frame draws at full resolution.
  static constexpr double kPixelBudget = 1280.0 * 720.0;
  // A phone with this little memory (MB) or less has a weak GPU too: three quarters of the budget.
  static constexpr int kLowMemoryMB = 2048;
  // The frame time (seconds) the automatic choice aims under: 30 frames a second.
  static constexpr double kTargetFrameSeconds = 1.0 / 30.0;

  // "auto", or a scale from kLowest to kHighest ("0.5", "1"); nullopt for anything else.
  static std::optional<RenderScale> Parse(const std::string& text);

  // Takes the mode and scale of `setting` (as Parse gave it), keeping what the device said.
  void Apply(const RenderScale& setting);
  void SetAutomatic();
  void SetFixed(float scale);  // clamped to kLowest..kHighest
  bool automatic() const { return automatic_; }
  void SetDeviceMemoryMB(int mb) { memory_mb_ = mb; }

  // The scale for a frame of width x height pixels.
  float ScaleFor(int width, int height) const;
  // The 3D target's size for a frame of width x height pixels (at least 1x1).
  std::pair<int, int> TargetSize(int width, int height) const;
  // The device's choice alone, before any frame was measured.
  float DeviceScale(int width, int height) const;

  // One drawn frame of width x height pixels took `seconds` of real time. Every kWindow frames the
  // automatic scale steps down when their average is over the target, and up when it is well under.
  // Frames of a scene load (over a quarter second) are left out.
  void ObserveFrame(double seconds, int width, int height);
  static constexpr int kWindow = 30;

  // "auto 0.60" or "fixed 0.50": the mode and the scale of a frame of width x height.
  std::string Describe(int width, int height) const;

 private:
  bool automatic_ = true;
  float fixed_ = kHighest;
  float measured_ = 1.0f;  // the frame time's factor on the device's choice
  int memory_mb_ = 0;      // 0: unknown
  int frames_ = 0;
  double seconds_ = 0.0;
};

}  // namespace engine
