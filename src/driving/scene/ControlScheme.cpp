#include "driving/scene/ControlScheme.h"

#include "core/SceneHelpers.h"

namespace driving_scene {

namespace {

constexpr engine::MobileInput kInOrder[] = {engine::MobileInput::TouchButtons,
                                            engine::MobileInput::SteeringWheel,
                                            engine::MobileInput::Gyro};
constexpr int kSchemes = 3;

}  // namespace

std::optional<engine::MobileInput> ControlScheme::InputFor(int scheme) const {
  const int index = scheme - firstIndex;
  if (index < 0 || index >= kSchemes) return outside;
  return kInOrder[index];
}

void ControlScheme::Apply(engine::VehicleKit* kit, int scheme) const {
  const std::optional<engine::MobileInput> input = InputFor(scheme);
  if (kit && input) kit->mobileInput = *input;
}

void ControlScheme::ShowHighlight(const engine::Component& owner,
                                  const std::vector<engine::ObjectRef>& frames, int scheme) const {
  for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
    scene::Show(owner, frames[i], i == scheme - firstIndex);
  }
}

}  // namespace driving_scene
