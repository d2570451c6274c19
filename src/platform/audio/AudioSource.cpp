#include "platform/audio/AudioSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/audio/ClipLibrary.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

Audio* AudioSource::audio() const { return services().audio; }

void AudioSource::Awake() {
  volume = Checked("volume", volume, 0.0f, 1.0f);
  pitch = Checked("pitch", pitch, 0.25f, 4.0f);
  if (!clip.empty()) KnownClip();
}

float AudioSource::Checked(const char* field, float value, float low, float high) const {
  if (value >= low && value <= high) return value;
  const float clamped = value > low ? std::min(value, high) : low;  // NaN too
  log::Warn(fmt::format("AudioSource on \"{}\": {} {} is outside {}..{}; using {}",
                        gameObject().Path(), field, value, low, high, clamped));
  return clamped;
}

bool AudioSource::KnownClip() const {
  const Audio* sound = audio();
  if (!sound || sound->clips().Has(clip)) return true;
  log::Error(fmt::format("AudioSource on \"{}\": clip \"{}\" is unknown; expected one of: {}",
                         gameObject().Path(), clip, Joined(sound->clips().Names())));
  return false;
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() {
  if (voice_ && volume != applied_volume_) SetVolume(volume);
  if (voice_ && pitch != applied_pitch_) {
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    applied_pitch_ = pitch;
    if (Audio* sound = audio()) sound->SetPitch(voice_, pitch);
  }
  if (voice_ && spatialBlend > 0.0f) {
    const float pan = Pan();
    if (pan != applied_pan_) {
      applied_pan_ = pan;
      if (Audio* sound = audio()) sound->SetPan(voice_, pan);
    }
  }
  Refresh();
}

void AudioSource::Play() {
  Audio* sound = audio();
  if (!sound) return;
  Stop();
  if (!isActiveAndEnabled()) {
    log::Warn(fmt::format("AudioSource on \"{}\": cannot play \"{}\" while hidden or disabled",
                          gameObject().Path(), clip));
    return;
  }
  if (!KnownClip()) return;
  applied_pan_ = spatialBlend > 0.0f ? Pan() : 0.0f;
  voice_ = sound->Play({clip, volume, loop, pitch, gameObject().id(), applied_pan_});
  applied_volume_ = volume;
  applied_pitch_ = pitch;
  Refresh();
}

void AudioSource::Stop() {
  if (Audio* sound = audio(); sound && voice_) sound->Stop(voice_);
  voice_ = 0;
  playing_ = false;
}

void AudioSource::Pause() {
  if (Audio* sound = audio(); sound && voice_) sound->Pause(voice_);
  Refresh();
}

void AudioSource::UnPause() {
  if (Audio* sound = audio(); sound && voice_) sound->Resume(voice_);
  Refresh();
}

void AudioSource::SetVolume(float value) {
  volume = value;
  applied_volume_ = value;
  if (Audio* sound = audio(); sound && voice_) sound->SetVolume(voice_, value);
}

bool AudioSource::isPlaying() const {
  const Audio* sound = audio();
  return sound && voice_ && sound->IsAlive(voice_) && !sound->IsPaused(voice_);
}

bool AudioSource::isPaused() const {
  const Audio* sound = audio();
  return sound && voice_ && sound->IsPaused(voice_);
}

void AudioSource::Refresh() { playing_ = isPlaying(); }

// The side the object is on, seen from the listener: full left or right once it is a few metres
// off to that side, the middle when it is straight ahead, behind, or at the listener.
float AudioSource::Pan() const {
  constexpr float kFullSideMetres = 4.0f;
  const Camera* listener = nullptr;
  for (const Camera* camera : gameObject().world().ComponentsOfType<Camera>()) {
    if (!camera->isActiveAndEnabled() || !camera->active || camera->orthographic) continue;
    if (!listener || camera->depth < listener->depth) listener = camera;
  }
  if (!listener) return 0.0f;
  const Transform& ear = listener->transform();
  const float side = glm::dot(transform().position() - ear.position(), ear.right());
  return std::clamp(side / kFullSideMetres, -1.0f, 1.0f) * std::clamp(spatialBlend, 0.0f, 1.0f);
}

}  // namespace engine
