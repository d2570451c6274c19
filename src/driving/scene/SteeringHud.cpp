/*
 * Matches the on-screen steering to a vehicle's input mode and gives the wheel image its full
 * colour.
 */
#include "driving/scene/SteeringHud.h"

#include "core/SceneHelpers.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiImage.h"
#include "platform/vehicle/VehicleKit.h"

namespace driving_scene {

void SteeringHud::Show(const engine::VehicleKit* kit) const {
  const engine::MobileInput input = kit ? kit->mobileInput : engine::MobileInput::TouchButtons;
  // All three objects are tested against one mode, so a mode outside these three hides them all.
  scene::Show(owner_, arrows_, input == engine::MobileInput::TouchButtons);
  scene::Show(owner_, wheel_, input == engine::MobileInput::SteeringWheel);
  scene::Show(owner_, tilt_, input == engine::MobileInput::Gyro);
}

void SteeringHud::LightWheel(bool onlyIfShown) const {
  engine::GameObject* wheel = owner_.Resolve(wheel_);
  // activeInHierarchy also fails under a hidden parent, so with onlyIfShown such a wheel keeps its
  // colour.
  if (!wheel || (onlyIfShown && !wheel->activeInHierarchy())) return;
  if (auto* image = wheel->GetComponent<engine::UiImage>()) image->color = {1, 1, 1, 1};
}

}  // namespace driving_scene
