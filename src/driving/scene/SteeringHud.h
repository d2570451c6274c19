#pragma once

#include "platform/scene/ObjectRef.h"

namespace engine {
class Component;
struct VehicleKit;
}  // namespace engine

namespace driving_scene {

// The HUD's way to steer on screen, as the kit's input mode chose it: the arrows for the
// buttons, the wheel, or the tilt hint; the other two are hidden. The wheel is drawn dimmed until
// the engine runs or the player picks it.
class SteeringHud {
 public:
  SteeringHud(const engine::Component& owner, const engine::ObjectRef& arrows,
              const engine::ObjectRef& wheel, const engine::ObjectRef& tilt)
      : owner_(owner), arrows_(arrows), wheel_(wheel), tilt_(tilt) {}

  void Show(const engine::VehicleKit* kit) const;  // no kit: the buttons
  // The wheel in full colour; `onlyIfShown`: only while it is on screen.
  void LightWheel(bool onlyIfShown) const;

 private:
  const engine::Component& owner_;
  const engine::ObjectRef& arrows_;
  const engine::ObjectRef& wheel_;
  const engine::ObjectRef& tilt_;
};

}  // namespace driving_scene
