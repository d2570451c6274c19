#pragma once

#include "platform/scene/Component.h"

namespace engine {

// Lets a scene fire the device's vibration from a button or a behaviour.
class HapticPulse : public Component {
 public:
  void MediumImpact();
};

}  // namespace engine
