/*
 * Keeps the book of playing voices and leaves the sound itself to a backend through Begin, Apply,
 * End, Finished and Advanced. Setters clamp a value, store it in the voice and then call Apply, so
 * the backend reads the new state from the book. Time moves only in Advance, which decides when a
 * one-shot is over. An unknown id is ignored.
 */
#include "platform/audio/VoiceAudio.h"

#include <algorithm>

#include "platform/audio/ClipLibrary.h"

namespace engine {
namespace {

// Into low..high; a NaN (from a console argument) becomes `low`.
float Within(float value, float low, float high) {
  // NaN fails every comparison, so testing for `value > low` sends it to `low`; testing `value <
  // low` instead would let it through.
  return value > low ? std::min(value, high) : low;
}
float Unit(float value) { return Within(value, 0.0f, 1.0f); }

}  // namespace

VoiceId VoiceAudio::Play(const PlayRequest& request) {
  if (!clips_.Has(request.clip)) return 0;
  // Finished voices give their channels back first.
  DropFinished();
  if (voices_.size() >= kMaxVoices) return 0;
  Voice voice;
  voice.info.id = next_id_++;
  voice.info.clip = request.clip;
  voice.info.source = request.source;
  voice.info.volume = Unit(request.volume);
  voice.info.loop = request.loop;
  voice.info.pitch = Within(request.pitch, 0.25f, 4.0f);
  voice.info.pan = Within(request.pan, -1.0f, 1.0f);
  // A voice the backend refuses never enters the book, though its id is used up. The caller gets
  // 0, the same answer as for an unknown clip or a full book.
  if (!Begin(voice)) return 0;
  voices_.push_back(voice);
  Apply(voices_.back());
  return voice.info.id;
}

void VoiceAudio::Stop(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [id](const Voice& voice) { return voice.info.id == id; });
  if (it == voices_.end()) return;
  End(*it);
  voices_.erase(it);
}

void VoiceAudio::Pause(VoiceId id) {
  if (Voice* voice = Find(id)) {
    voice->info.paused = true;
    Apply(*voice);
  }
}

void VoiceAudio::Resume(VoiceId id) {
  if (Voice* voice = Find(id)) {
    voice->info.paused = false;
    Apply(*voice);
  }
}

void VoiceAudio::SetVolume(VoiceId id, float volume) {
  if (Voice* voice = Find(id)) {
    voice->info.volume = Unit(volume);
    Apply(*voice);
  }
}

void VoiceAudio::SetPitch(VoiceId id, float pitch) {
  if (Voice* voice = Find(id)) {
    voice->info.pitch = Within(pitch, 0.25f, 4.0f);
    Apply(*voice);
  }
}

void VoiceAudio::SetPan(VoiceId id, float pan) {
  if (Voice* voice = Find(id)) {
    voice->info.pan = Within(pan, -1.0f, 1.0f);
    Apply(*voice);
  }
}

bool VoiceAudio::IsAlive(VoiceId id) const { return Find(id) != nullptr; }

bool VoiceAudio::IsPaused(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && voice->info.paused;
}

std::vector<VoiceInfo> VoiceAudio::Voices() const {
  std::vector<VoiceInfo> infos;
  for (const Voice& voice : voices_) {
    infos.push_back(voice.info);
    // The gain is worked out for the copy at the time of the call; the book's own entry is left as
    // it was.
    infos.back().gain = Gain(voice);
  }
  return infos;
}

// One-shots that played out still count until the next Play or Advance drops them.
size_t VoiceAudio::FreeVoices() const {
  return voices_.size() < kMaxVoices ? kMaxVoices - voices_.size() : 0;
}

void VoiceAudio::SetListenerVolume(float volume) {
  listener_volume_ = Unit(volume);
  for (const Voice& voice : voices_) Apply(voice);
}

void VoiceAudio::PauseAll() {
  all_paused_ = true;
  for (const Voice& voice : voices_) Apply(voice);
}

// Clears only the shared flag: a voice paused by its own id keeps `info.paused` set.
void VoiceAudio::ResumeAll() {
  all_paused_ = false;
  for (const Voice& voice : voices_) Apply(voice);
}

void VoiceAudio::Advance(double seconds) {
  for (Voice& voice : voices_) {
    // Counts seconds of the clip, not of the clock: 0.5 s at pitch 2 adds 1 s, so Finished can
    // compare with the clip's plain length.
    if (!Held(voice)) voice.played += seconds * voice.info.pitch;
  }
  DropFinished();
  Advanced(seconds);
}

// Unlike Stop, this drops voices without calling End, so a backend may still play out the last
// samples. Loops stay until stopped.
void VoiceAudio::DropFinished() {
  std::erase_if(voices_,
                [this](const Voice& voice) { return !voice.info.loop && Finished(voice); });
}

VoiceAudio::Voice* VoiceAudio::Find(VoiceId id) {
  for (Voice& voice : voices_) {
    if (voice.info.id == id) return &voice;
  }
  return nullptr;
}

const VoiceAudio::Voice* VoiceAudio::Find(VoiceId id) const {
  return const_cast<VoiceAudio*>(this)->Find(id);
}

}  // namespace engine
