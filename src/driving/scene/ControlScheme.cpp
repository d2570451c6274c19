/*
 * Translates a scene's own scheme number into the vehicle kit's steering mode. InputFor does the
 * mapping, Apply writes the result to the kit unless tilt has no sensor, and ShowHighlight marks
 * the frame with the same offset. The choice itself lives in the kit, so a scheme can be a shared
 * constant.
 */
#include "driving/scene/ControlScheme.h"

#include "core/SceneHelpers.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/ui/NoticeBanner.h"

namespace driving_scene {

namespace {

constexpr engine::MobileInput kInOrder[] = {engine::MobileInput::TouchButtons,
                                            engine::MobileInput::SteeringWheel,
                                            engine::MobileInput::Gyro};
constexpr int kSchemes = 3;

}  // namespace

std::optional<engine::MobileInput> ControlScheme::InputFor(int scheme) const {
  // Counting from 1, scheme 3 becomes index 2, tilt; scheme 0 becomes -1 and gives `outside`.
  const int index = scheme - firstIndex;
  if (index < 0 || index >= kSchemes) return outside;
  return kInOrder[index];
}

bool ControlScheme::Apply(const engine::Component& owner, int scheme) const {
  engine::VehicleKit* kit = owner.services().vehicles;
  const std::optional<engine::MobileInput> input = InputFor(scheme);
  // True means only that nothing was refused; the input may be unchanged.
  if (!kit || !input) return true;
  const engine::Input* device = owner.services().input;
  if (*input == engine::MobileInput::Gyro && !(device && device->HasTiltSensor())) {
    engine::NoticeBanner::Show(owner.gameObject().world(), kNoTiltNotice, kNoTiltMessage);
    // A refusal leaves buttons or wheel as they were; only a kit already on tilt is moved, since
    // it would have no readings to steer by.
    if (kit->mobileInput == engine::MobileInput::Gyro) {
      kit->mobileInput = engine::MobileInput::TouchButtons;
    }
    return false;
  }
  if (*input == engine::MobileInput::Gyro) {
    engine::NoticeBanner::Hide(owner.gameObject().world(), kNoTiltNotice);  // a sensor spoke since
  }
  kit->mobileInput = *input;
  return true;
}

void ControlScheme::ShowHighlight(const engine::Component& owner,
                                  const std::vector<engine::ObjectRef>& frames, int scheme) const {
  for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
    // A number that matches no frame hides them all.
    scene::Show(owner, frames[i], i == scheme - firstIndex);
  }
}

}  // namespace driving_scene
