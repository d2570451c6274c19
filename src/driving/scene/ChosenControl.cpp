/*
 * Polls the vehicle kit's steering input and mirrors it on screen. Update compares it with the
 * value seen last frame, lights the matching frame and, on a change, raises a notice that a later
 * Update takes down. Start must record the opening input first, or the first frame would announce
 * it as a change.
 */
#include "driving/scene/ChosenControl.h"

#include "core/SceneHelpers.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"

namespace driving_scene {

std::string ChosenControl::NoticeFor(engine::MobileInput input) {
  switch (input) {
    case engine::MobileInput::TouchButtons:
      return "CONTROLS: BUTTONS";
    case engine::MobileInput::SteeringWheel:
      return "CONTROLS: STEERING WHEEL";
    case engine::MobileInput::Gyro:
      return "CONTROLS: TILT";
  }
  return {};
}

std::optional<engine::MobileInput> ChosenControl::Current() const {
  const engine::VehicleKit* kit = services().vehicles;
  if (!kit) return std::nullopt;
  return kit->mobileInput;
}

void ChosenControl::Start() {
  shown_ = Current();
  scene::Show(*this, notice, false);
}

void ChosenControl::Update() {
  const std::optional<engine::MobileInput> input = Current();
  for (size_t i = 0; i < highlights.size(); ++i) {
    // The input's enum value is the index, so the frames must stand in enum order; without a kit
    // they are all hidden.
    scene::Show(*this, highlights[i], input && static_cast<size_t>(*input) == i);
  }
  // Real time: the offroad and fun pauses stop the game clock.
  const double now = time().realtimeSinceStartup();
  if (input && input != shown_) ShowNotice(*input);
  // Stored even when there is no kit, so an input that appears later counts as a change and is
  // announced.
  shown_ = input;
  // The epsilon lets a frame that falls a rounding error short of the deadline still close the
  // notice.
  if (notice_until_ >= 0 && now + engine::Clock::kEpsilon >= notice_until_) {
    scene::Show(*this, notice, false);
    notice_until_ = -1;
  }
}

void ChosenControl::ShowNotice(engine::MobileInput input) {
  engine::GameObject* panel = Resolve(notice);
  if (!panel) return;
  if (engine::GameObject* label = Resolve(noticeText)) {
    if (auto* text = label->GetComponent<engine::Text>()) text->text = NoticeFor(input);
  }
  panel->SetActive(true);
  // A change while the notice is up restarts its time: with 2.5 s, one at 0 and another at 2 keep
  // it up until 4.5.
  notice_until_ = time().realtimeSinceStartup() + noticeSeconds;
}

}  // namespace driving_scene
