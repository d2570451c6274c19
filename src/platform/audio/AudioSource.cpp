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
  // NaN fails both comparisons, here and in the next line, and so ends as `low`: a pitch of NaN
  // becomes 0.25, a pitch of 9 becomes 4.
  if (value >= low && value <= high) return value;
  const float clamped = value > low ? std::min(value, high) : low;  // NaN too
  log::Warn(fmt::format("AudioSource on \"{}\": {} {} is outside {}..{}; using {}",
                        gameObject().Path(), field, value, low, high, clamped));
  return clamped;
}

bool AudioSource::KnownClip() const {
  const Audio* sound = audio();
  // With no service there is no library to check against, so every name passes.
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
  if (voice_ && pitch != applied_pitch_) {
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    applied_pitch_ = pitch;
    if (Audio* sound = audio()) sound->SetPitch(voice_, pitch);
  }
  if (spatialBlend > 0.0f) FollowListener();
  if (voice_ && volume != applied_volume_) SetVolume(volume);
  Refresh();
}

// Where the listener is now: the side the source is heard on and, with a reach, how loud, or
// whether it holds a voice at all.
void AudioSource::FollowListener() {
  Audio* sound = audio();
  if (!sound || (!voice_ && !out_of_reach_)) return;
  const Transform* listener = Listener();
  if (HasReach()) {
    const float reach = Reach(listener);
    if (voice_ && loop && reach <= 0.0f) {
      sound->Stop(voice_);  // it fades out over the mix's ramp, already at silence
      voice_ = 0;
      out_of_reach_ = true;
      return;
    }
    if (!voice_) {
      if (reach > 0.0f) TakeVoice(listener, reach);
      return;
    }
    if (reach != applied_reach_) {
      applied_reach_ = reach;
      sound->SetVolume(voice_, volume * reach);
    }
  }
  if (const float pan = Pan(listener); voice_ && pan != applied_pan_) {
    applied_pan_ = pan;
    sound->SetPan(voice_, pan);
  }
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
  const Transform* listener = spatialBlend > 0.0f ? Listener() : nullptr;
  TakeVoice(listener, Reach(listener));
  Refresh();
}

// A source with a reach leaves the last voices to the rest of the game; a loop beyond its
// reach, or without a voice to take, waits for its turn.
void AudioSource::TakeVoice(const Transform* listener, float reach) {
  Audio* sound = audio();
  out_of_reach_ = false;
  if (HasReach() && (reach <= 0.0f || sound->FreeVoices() <= kVoicesKeptFree)) {
    out_of_reach_ = loop;
    return;
  }
  applied_pan_ = spatialBlend > 0.0f ? Pan(listener) : 0.0f;
  applied_reach_ = reach;
  voice_ = sound->Play({clip, volume * reach, loop, pitch, gameObject().id(), applied_pan_});
  applied_volume_ = volume;
  applied_pitch_ = pitch;
}

void AudioSource::Stop() {
  if (Audio* sound = audio(); sound && voice_) sound->Stop(voice_);
  voice_ = 0;
  out_of_reach_ = false;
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
  if (Audio* sound = audio(); sound && voice_) sound->SetVolume(voice_, value * applied_reach_);
}

bool AudioSource::isPlaying() const {
  const Audio* sound = audio();
  if (sound && out_of_reach_) return true;
  return sound && voice_ && sound->IsAlive(voice_) && !sound->IsPaused(voice_);
}

bool AudioSource::isPaused() const {
  const Audio* sound = audio();
  return sound && voice_ && sound->IsPaused(voice_);
}

void AudioSource::Refresh() { playing_ = isPlaying(); }

// The first perspective camera, the nearest in depth order; nullptr when there is none.
const Transform* AudioSource::Listener() const {
  const Camera* listener = nullptr;
  for (const Camera* camera : gameObject().world().ComponentsOfType<Camera>()) {
    if (!camera->isActiveAndEnabled() || !camera->active || camera->orthographic) continue;
    if (!listener || camera->depth < listener->depth) listener = camera;
  }
  return listener ? &listener->transform() : nullptr;
}

// The side the object is on, seen from the listener: full left or right once it is a few metres
// off to that side, the middle when it is straight ahead, behind, or at the listener.
float AudioSource::Pan(const Transform* listener) const {
  constexpr float kFullSideMetres = 4.0f;
  if (!listener) return 0.0f;
  const float side = glm::dot(transform().position() - listener->position(), listener->right());
  return std::clamp(side / kFullSideMetres, -1.0f, 1.0f) * std::clamp(spatialBlend, 0.0f, 1.0f);
}

// Falls as the square of what is left of the reach: a car is heard coming from afar, loud only
// once close. Without a listener nothing is placed, and everything is heard at its volume.
float AudioSource::Reach(const Transform* listener) const {
  if (!HasReach() || !listener) return 1.0f;
  const float distance = glm::distance(transform().position(), listener->position());
  const float left = std::clamp(1.0f - distance / maxDistance, 0.0f, 1.0f);
  return left * left;
}

}  // namespace engine
