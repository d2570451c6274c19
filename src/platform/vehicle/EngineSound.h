#pragma once

#include "platform/scene/Component.h"
#include "platform/vehicle/EngineRevs.h"

namespace engine {

class AudioSource;

// The engine of a vehicle as it is heard, from its VehicleController (on the same object):
// nothing while the engine is off; the revolutions (EngineRevs: the speed through an automatic
// gearbox, and the throttle) raise the pitch of both loops; the idle loop at the idle volume gives
// way to the minimum volume as the revolutions rise, and the loop under load grows with them, to
// the high volume on the throttle or the coasting volume off it. Every volume is capped by the
// controller's maximum; the controller's sound volume (the effects setting) scales them all, so
// muting it silences the engine and the balance between the loops stays the engine's. A change of
// gear plays "gear" at the kit's gear-shift volume.
class EngineSound : public Component {
 public:
  static constexpr float kPitchRange = 1.3f;  // the loops' pitch at the governor is 1 + this

  Ref<AudioSource> idle;  // the idle loop
  Ref<AudioSource> rev;   // the loop under load

  void LateUpdate() override;

  const EngineRevs& revs() const { return revs_; }

 private:
  void ChangedGear();

  EngineRevs revs_;
};

}  // namespace engine
