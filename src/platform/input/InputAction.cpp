/*
 * Translates each action to its bindings-file name and back through one table.
 */
#include "platform/input/InputAction.h"

namespace engine {
namespace {

// Indexed by the enum's value, so the order must follow InputAction: Handbrake is 4 and kNames[4]
// is "handbrake".
constexpr std::array<std::string_view, kInputActionCount> kNames = {
    "throttle", "brake",         "steerLeft",      "steerRight", "handbrake", "horn",
    "lights",   "indicatorLeft", "indicatorRight", "hazard",     "camera",    "pause"};

}  // namespace

std::string_view ActionName(InputAction action) { return kNames[static_cast<size_t>(action)]; }

std::optional<InputAction> ActionFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<InputAction>(i);
  }
  return std::nullopt;
}

}  // namespace engine
