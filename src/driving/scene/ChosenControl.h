#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
class Text;
}

namespace driving_scene {

// Shows which way to steer is in use: the frame round its button (buttons, wheel, tilt, in that
// order) and, when the choice changes, a short notice naming it, so a choice that closes its
// menu is never a silent one. It follows the vehicle kit's input, whoever set it.
class ChosenControl : public engine::Component {
 public:
  std::vector<engine::ObjectRef> highlights;  // one frame per way to steer, in order
  engine::ObjectRef notice;                   // the panel shown when the choice changes
  engine::ObjectRef noticeText;               // its Text: "CONTROLS: ..."
  // Real seconds the notice stays up: long enough to outlast a loading cover the choice brings.
  float noticeSeconds = 2.5f;

  void Start() override;
  void Update() override;

  // What the notice says for an input.
  static std::string NoticeFor(engine::MobileInput input);

 private:
  std::optional<engine::MobileInput> Current() const;
  void ShowNotice(engine::MobileInput input);

  std::optional<engine::MobileInput> shown_;
  double notice_until_ = -1;  // real time the notice goes away; below 0 while hidden
};

}  // namespace driving_scene
