#pragma once

#include "platform/scene/Component.h"

namespace engine {

class Text;
class UiImage;

// The dashboard of the player's vehicle (the kit's player vehicle), live every frame: the engine
// speed as a bar, the gear as "D", "R" or "N" (standing with no throttle, or the engine off) and
// the fuel left as a bar (full for a vehicle that burns none) and, when it has one, the speed as
// whole km/h.
class Dashboard : public Component {
 public:
  static constexpr float kIdleRevs = 0.15f;  // the bar of a running engine at rest

  Ref<UiImage> rpmBar;
  Ref<Text> gearText;
  Ref<UiImage> fuelBar;
  Ref<Text> speedText;  // optional

  void LateUpdate() override;
};

}  // namespace engine
