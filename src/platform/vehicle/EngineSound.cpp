#include "platform/vehicle/EngineSound.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
namespace {

void Sound(AudioSource* source, float volume, float pitch) {
  if (!source) return;
  source->volume = volume;
  source->pitch = pitch;
  if (volume > 0.0f && source->loop && !source->isPlaying()) source->Play();
}

}  // namespace

void EngineSound::LateUpdate() {
  const auto* vehicle = gameObject().GetComponent<VehicleController>();
  if (!vehicle) return;
  float idle_volume = 0.0f;
  float rev_volume = 0.0f;
  if (vehicle->engineRunning) {
    const double seconds = services().clock ? services().clock->deltaTime() : 0.0;
    if (revs_.Step(vehicle->engineRpm, vehicle->onThrottle, seconds)) ChangedGear();
    const float revs = revs_.revs();
    const float high =
        vehicle->onThrottle ? vehicle->highEngineVolume : vehicle->highEngineOffVolume;
    idle_volume =
        vehicle->idleEngineVolume + (vehicle->minEngineVolume - vehicle->idleEngineVolume) * revs;
    rev_volume = high * revs;
  } else {
    revs_.Reset();
  }
  const float cap = std::clamp(vehicle->maxEngineVolume, 0.0f, 1.0f);
  const float master = std::clamp(vehicle->soundVolume, 0.0f, 1.0f);
  const float pitch = 1.0f + kPitchRange * revs_.revs();
  Sound(Resolve(idle), std::clamp(idle_volume, 0.0f, cap) * master, pitch);
  Sound(Resolve(rev), std::clamp(rev_volume, 0.0f, cap) * master, pitch);
}

void EngineSound::ChangedGear() {
  Audio* audio = services().audio;
  const VehicleKit* kit = services().vehicles;
  if (!audio || !kit || kit->sounds.gearShift <= 0.0f) return;
  audio->Play(
      {"gear", std::clamp(kit->sounds.gearShift, 0.0f, 1.0f), false, 1.0f, gameObject().id()});
}

}  // namespace engine
