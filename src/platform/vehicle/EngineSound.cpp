/*
 * Drives a vehicle's sounds from its controller once per LateUpdate, in two ways. The idle and rev
 * loops are AudioSource components whose volume and pitch are rewritten each time, while gear,
 * crash, brake and wind are voices played through the audio service at the kit's volumes. Brakes
 * stores the frame's speed in last_kmh_, which the next frame needs for its deceleration and the
 * collision handler for its impact speed.
 */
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

// A loop is started on its first audible frame and again if it has stopped; at volume 0 it is left
// playing silently.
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
  const double seconds = services().clock ? services().clock->deltaTime() : 0.0;
  Brakes(vehicle->speed, seconds);
  Wind(vehicle->speed, vehicle->engineRunning);
  float idle_volume = 0.0f;
  float rev_volume = 0.0f;
  if (vehicle->engineRunning) {
    if (revs_.Step(vehicle->engineRpm, vehicle->onThrottle, seconds)) ChangedGear();
    const float revs = revs_.revs();
    const float high =
        vehicle->onThrottle ? vehicle->highEngineVolume : vehicle->highEngineOffVolume;
    // Slides from the idle volume at 0 revolutions to the minimum volume at 1.
    idle_volume =
        vehicle->idleEngineVolume + (vehicle->minEngineVolume - vehicle->idleEngineVolume) * revs;
    rev_volume = high * revs;
  } else {
    // The next start then begins in first gear at idle instead of gliding down from old
    // revolutions.
    revs_.Reset();
  }
  // The cap applies before the master volume, so lowering the master still scales a capped loop.
  const float cap = std::clamp(vehicle->maxEngineVolume, 0.0f, 1.0f);
  const float master = std::clamp(vehicle->soundVolume, 0.0f, 1.0f);
  const float pitch = 1.0f + kPitchRange * revs_.revs();
  Sound(Resolve(idle), std::clamp(idle_volume, 0.0f, cap) * master, pitch);
  Sound(Resolve(rev), std::clamp(rev_volume, 0.0f, cap) * master, pitch);
}

void EngineSound::ChangedGear() {
  if (const VehicleKit* kit = services().vehicles) PlayOnce("gear", kit->sounds.gearShift);
}

VoiceId EngineSound::PlayOnce(const char* clip, float volume) {
  Audio* audio = services().audio;
  if (!audio || volume <= 0.0f) return 0;
  return audio->Play({clip, std::clamp(volume, 0.0f, 1.0f), false, 1.0f, gameObject().id()});
}

void EngineSound::OnCollisionEnter(GameObject& /*other*/) {
  const VehicleKit* kit = services().vehicles;
  const auto* vehicle = gameObject().GetComponent<VehicleController>();
  const double now = services().clock ? services().clock->time() : 0.0;
  if (!kit || !vehicle || now - last_crash_ < kCrashGapSeconds) return;
  // The speed it ran in at: by now the frame's speed may be the one after the impact.
  const float impact = std::max(last_kmh_, vehicle->speed);
  if (impact < kCrashLeastKmh) return;
  // Set only once the impact is hard enough, so a light touch does not mute a real crash right
  // after it.
  last_crash_ = now;
  PlayOnce("crash", kit->sounds.crash * std::min(1.0f, impact / kCrashFullKmh));
}

// One squeal for each hard braking above walking pace; it may squeal again once the braking
// has eased off and the last squeal is over (the frames' speeds jitter, and squeals piled on
// each other were six at once).
void EngineSound::Brakes(float kmh, double seconds) {
  const float previous = last_kmh_;
  // Stored before the early returns, so the next call compares against this frame even when no
  // time passed.
  last_kmh_ = kmh;
  if (seconds <= 0.0) return;
  // From 50 to 49 km/h in 0.05 s is about 5.6 m/s², a squeal at roughly 0.8 of the kit's brake
  // volume.
  const auto decel = static_cast<float>((previous - kmh) / 3.6 / seconds);  // m/s²
  // Re-arms only below 1.25 m/s², half the starting threshold, so a deceleration wavering around
  // 2.5 stays one braking.
  if (decel < kBrakeLeast * 0.5f) squealing_ = false;
  const VehicleKit* kit = services().vehicles;
  if (squealing_ || !kit || decel < kBrakeLeast || decel > kBrakeMost) return;
  if (previous < kBrakeLeastKmh) return;
  if (const Audio* audio = services().audio; audio && squeal_ && audio->IsAlive(squeal_)) return;
  squealing_ = true;
  squeal_ = PlayOnce("brake", kit->sounds.brake * std::min(1.0f, decel / kBrakeFull));
}

void EngineSound::Wind(float kmh, bool running) {
  Audio* audio = services().audio;
  const VehicleKit* kit = services().vehicles;
  if (!audio || !kit) return;
  // At 60 km/h the share is (60 - 20) / 80 = 0.5.
  const float share = std::clamp((kmh - kWindFromKmh) / (kWindFullKmh - kWindFromKmh), 0.0f, 1.0f);
  const float volume = running ? std::clamp(kit->sounds.wind, 0.0f, 1.0f) * share : 0.0f;
  // Forgetting a voice that has ended lets the loop start again below.
  if (wind_ && !audio->IsAlive(wind_)) wind_ = 0;
  if (!wind_ && volume > 0.0f) {
    wind_ = audio->Play({"wind", volume, true, 1.0f, gameObject().id()});
  }
  // Below the starting speed, or with the engine off, the loop runs on at volume 0 rather than
  // being stopped.
  if (wind_) audio->SetVolume(wind_, volume);
}

// The wind voice loops, so it has to be stopped here; clearing the id lets Wind start a new one
// later.
void EngineSound::OnDisable() {
  if (Audio* audio = services().audio; audio && wind_) audio->Stop(wind_);
  wind_ = 0;
}

}  // namespace engine
