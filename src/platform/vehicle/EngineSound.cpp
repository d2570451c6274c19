/*
 * Sets the volumes of two looping sources each late frame from the VehicleController on the same
 * object, and starts a loop once it becomes audible.
 */
#include "platform/vehicle/EngineSound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {
namespace {

void Sound(AudioSource* source, float volume) {
  if (!source) return;
  source->volume = volume;
  // A loop faded to zero is not stopped here, so it can swell again without restarting.
  if (volume > 0.0f && source->loop && !source->isPlaying()) source->Play();
}

}  // namespace

void EngineSound::LateUpdate() {
  const auto* vehicle = gameObject().GetComponent<VehicleController>();
  if (!vehicle) return;
  float idle_volume = 0.0f;
  float rev_volume = 0.0f;
  if (vehicle->engineRunning) {
    const float revs = std::clamp(vehicle->engineRpm, 0.0f, 1.0f);
    const float high =
        vehicle->onThrottle ? vehicle->highEngineVolume : vehicle->highEngineOffVolume;
    // With idle 0.4, minimum 0.2 and revs 0.5 this gives 0.4 - 0.2 * 0.5 = 0.3.
    idle_volume =
        vehicle->idleEngineVolume + (vehicle->minEngineVolume - vehicle->idleEngineVolume) * revs;
    rev_volume = high * revs;
  }
  const float cap = std::clamp(vehicle->maxEngineVolume, 0.0f, 1.0f);
  Sound(Resolve(idle), std::clamp(idle_volume, 0.0f, cap));
  Sound(Resolve(rev), std::clamp(rev_volume, 0.0f, cap));
}

}  // namespace engine
