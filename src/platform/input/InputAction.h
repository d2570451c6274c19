#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// What the player asks of the bus and the game, whatever device the request came from.
enum class InputAction {
  Throttle,
  Brake,
  SteerLeft,
  SteerRight,
  Handbrake,
  Horn,
  Lights,
  IndicatorLeft,
  IndicatorRight,
  Hazard,
  Camera,
  Pause,
};
inline constexpr int kInputActionCount = 12;

// The action's name in the bindings file ("throttle", "indicatorLeft"...).
std::string_view ActionName(InputAction action);
std::optional<InputAction> ActionFromName(std::string_view name);

}  // namespace engine
