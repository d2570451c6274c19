#pragma once

#include <optional>
#include <vector>

#include "platform/scene/ObjectRef.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
class Component;
}

namespace driving_scene {

// How a scene numbers the three ways to steer on a phone (buttons, wheel, tilt, in that order)
// and what a number outside them does. The city HUD and the menu count from 1 and leave the
// input as it is; the offroad scene counts from 0 and leaves it; the fun scene counts from 0 and
// falls back to the buttons.
struct ControlScheme {
  int firstIndex = 0;
  std::optional<engine::MobileInput> outside;  // none: the input stays as it was

  // The input mode the scheme numbered `scheme` stands for, or none.
  std::optional<engine::MobileInput> InputFor(int scheme) const;
  // Sets the kit's input for `scheme`; without a kit, or with no input for it, nothing changes.
  // Tilt on a device with no tilt sensor (a desktop, a phone whose browser gives no readings)
  // is refused: the player is told, and steering stays on screen. False when refused.
  bool Apply(const engine::Component& owner, int scheme) const;
  // Shows the highlight frame of `scheme` among `frames` (one per scheme, in order) and hides
  // the others.
  void ShowHighlight(const engine::Component& owner, const std::vector<engine::ObjectRef>& frames,
                     int scheme) const;
};

// The notice a refused tilt leaves on screen.
inline constexpr const char* kNoTiltNotice = "Tilt Notice";
inline constexpr const char* kNoTiltMessage =
    "This device has no tilt sensor: steer with the on-screen controls.";

inline constexpr ControlScheme kCountedFromOne{1, std::nullopt};
inline constexpr ControlScheme kCountedFromZero{0, std::nullopt};
inline constexpr ControlScheme kCountedFromZeroOrButtons{0, engine::MobileInput::TouchButtons};

}  // namespace driving_scene
