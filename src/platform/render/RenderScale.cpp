#include "platform/render/RenderScale.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Scales move in twentieths, so a wobbling frame time does not rebuild the target every window.
constexpr float kStep = 0.05f;
// Over this many times the target: too slow. Under this many: room to sharpen.
constexpr double kSlow = 1.1;
constexpr double kFast = 0.6;
constexpr double kLoadFrameSeconds = 0.25;

float Snap(float scale) {
  const float snapped = std::floor(scale / kStep + 1e-3f) * kStep;
  return std::clamp(snapped, RenderScale::kLowest, RenderScale::kHighest);
}

}  // namespace

std::optional<RenderScale> RenderScale::Parse(const std::string& text) {
  RenderScale scale;
  if (text == "auto") return scale;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !(value >= kLowest) ||
      !(value <= kHighest)) {
    return std::nullopt;
  }
  scale.SetFixed(value);
  return scale;
}

void RenderScale::Apply(const RenderScale& setting) {
  if (setting.automatic_) {
    SetAutomatic();
  } else {
    SetFixed(setting.fixed_);
  }
}

void RenderScale::SetAutomatic() {
  automatic_ = true;
  measured_ = 1.0f;
  frames_ = 0;
  seconds_ = 0.0;
}

void RenderScale::SetFixed(float scale) {
  automatic_ = false;
  fixed_ = std::clamp(scale, kLowest, kHighest);
}

float RenderScale::DeviceScale(int width, int height) const {
  const double pixels = std::max(1.0, static_cast<double>(width) * static_cast<double>(height));
  const bool low_memory = memory_mb_ > 0 && memory_mb_ <= kLowMemoryMB;
  const double budget = kPixelBudget * (low_memory ? 0.75 : 1.0);
  return static_cast<float>(std::sqrt(std::min(1.0, budget / pixels)));
}

float RenderScale::ScaleFor(int width, int height) const {
  if (!automatic_) return fixed_;
  return Snap(DeviceScale(width, height) * measured_);
}

std::pair<int, int> RenderScale::TargetSize(int width, int height) const {
  const float scale = ScaleFor(width, height);
  const auto scaled = [scale](int pixels) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
  };
  return {scaled(width), scaled(height)};
}

void RenderScale::ObserveFrame(double seconds, int width, int height) {
  if (!automatic_ || seconds > kLoadFrameSeconds || seconds <= 0.0) return;
  seconds_ += seconds;
  if (++frames_ < kWindow) return;
  const double average = seconds_ / frames_;
  frames_ = 0;
  seconds_ = 0.0;
  if (average > kTargetFrameSeconds * kSlow) {
    // The 3D pass costs about the square of the scale: aim straight at the target, but never
    // more than a quarter lower at once.
    measured_ *= static_cast<float>(std::max(0.75, std::sqrt(kTargetFrameSeconds / average)));
  } else if (average < kTargetFrameSeconds * kFast) {
    measured_ *= 1.1f;
  }
  // Kept within what the scale can use, so a change of pace is answered at the next window.
  const float device = DeviceScale(width, height);
  measured_ = std::clamp(measured_, kLowest / device, kHighest / device);
}

std::string RenderScale::Describe(int width, int height) const {
  return fmt::format("{} {:.2f}", automatic_ ? "auto" : "fixed", ScaleFor(width, height));
}

}  // namespace engine
