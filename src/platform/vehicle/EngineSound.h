#pragma once

#include "platform/scene/Component.h"

namespace engine {

class AudioSource;

// The engine of a vehicle as it is heard, from the engine-sound volumes its VehicleController
// (on the same object) holds: nothing while the engine is off; the idle loop at the idle volume,
// giving way to the minimum volume as the revolutions rise; the revving loop growing with the
// revolutions, to the high volume on the throttle or the coasting volume off it. Every volume is
// capped by the controller's maximum, so setting the controller's volumes to 0 silences it.
class EngineSound : public Component {
 public:
  Ref<AudioSource> idle;  // the idle loop
  Ref<AudioSource> rev;   // the revving loop

  void LateUpdate() override;
};

}  // namespace engine
