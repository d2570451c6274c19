/*
 * Checks a camera's settings when it wakes and replaces unusable ones, so a bad scene value costs
 * a log line instead of a broken view. Values set after Awake are not checked again here.
 */
#include "platform/render/Camera.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace engine {
namespace {

bool ValidRect(const std::vector<float>& rect) {
  // The size is tested first because the last line reads rect[3].
  if (rect.size() != 4) return false;
  for (float v : rect) {
    if (v < 0 || v > 1) return false;
  }
  return rect[2] > 0 && rect[3] > 0;
}

}  // namespace

void Camera::Awake() {
  const std::string where = gameObject().Path();
  if (!ValidRect(rect)) {
    log::Error(
        fmt::format("Camera on \"{}\": rect: expected [x, y, width, height] as fractions "
                    "0..1 with a width and height above 0; drawing full frame",
                    where));
    rect = {0, 0, 1, 1};
  }
  if (clearFlags != "Sky" && clearFlags != "Color" && clearFlags != "Depth" &&
      clearFlags != "Nothing") {
    log::Error(
        fmt::format("Camera on \"{}\": clearFlags: expected Sky, Color, Depth or Nothing, "
                    "got \"{}\"; using Sky",
                    where, clearFlags));
    clearFlags = "Sky";
  }
  if (farClipPlane < 0 || nearClipPlane <= 0 || fieldOfView <= 0 || fieldOfView >= 180) {
    log::Error(
        fmt::format("Camera on \"{}\": expected nearClipPlane > 0, farClipPlane >= 0 and "
                    "fieldOfView in (0, 180) degrees",
                    where));
    // Each value is mended on its own: a near plane of 0 becomes 0.01, a far plane of -5 becomes 0
    // and a field of view of 180 becomes 60.
    nearClipPlane = std::max(nearClipPlane, 0.01f);
    farClipPlane = std::max(farClipPlane, 0.0f);
    if (fieldOfView <= 0 || fieldOfView >= 180) fieldOfView = 60;
  }
}

}  // namespace engine
