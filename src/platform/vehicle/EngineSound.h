#pragma once

#include <cstdint>

#include "platform/audio/Audio.h"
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
// muting it silences the engine and the balance between the loops stays the engine's.
// The rest of the vehicle is heard at the kit's volumes: a change of gear plays "gear"; a
// collision plays "crash", louder the faster the vehicle ran into it; hard braking squeals
// ("brake", louder the harder); the "wind" loop grows with the speed.
class EngineSound : public Component {
 public:
  static constexpr float kPitchRange = 1.3f;       // the loops' pitch at the governor is 1 + this
  static constexpr float kCrashFullKmh = 30.0f;    // impact speed of a crash at full volume
  static constexpr float kCrashLeastKmh = 3.0f;    // slower touches make no crash
  static constexpr double kCrashGapSeconds = 0.3;  // one crash per impact, not per contact
  static constexpr float kBrakeLeast = 2.5f;       // m/s² of deceleration that starts a squeal
  static constexpr float kBrakeFull = 7.0f;        // m/s² of a squeal at full volume
  static constexpr float kBrakeMost = 15.0f;       // harder is a teleport or a crash, not brakes
  static constexpr float kBrakeLeastKmh = 8.0f;    // slower than this the brakes do not squeal
  static constexpr float kWindFromKmh = 20.0f;     // the wind starts here
  static constexpr float kWindFullKmh = 100.0f;    // and is at full volume here

  Ref<AudioSource> idle;  // the idle loop
  Ref<AudioSource> rev;   // the loop under load

  void LateUpdate() override;
  void OnDisable() override;
  void OnCollisionEnter(GameObject& other) override;

  const EngineRevs& revs() const { return revs_; }

 private:
  void ChangedGear();
  VoiceId PlayOnce(const char* clip, float volume);
  void Brakes(float kmh, double seconds);
  void Wind(float kmh, bool running);

  EngineRevs revs_;
  float last_kmh_ = 0.0f;
  bool squealing_ = false;    // this braking has squealed already
  VoiceId squeal_ = 0;        // the last squeal's voice
  double last_crash_ = -1e9;  // game time of the last crash
  uint64_t wind_ = 0;         // the wind loop's voice, 0 none
};

}  // namespace engine
