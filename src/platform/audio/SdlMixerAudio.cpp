#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

bool device_open = false;  // SDL_mixer has one device per process

void Put(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A mono 16-bit WAV of the samples declared at `rate`: SDL_mixer converts it to the device's
// format, and a rate other than the clip's own plays it faster or slower (the pitch).
std::vector<uint8_t> Wav(const AudioClip& clip, int rate) {
  const auto data_bytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  Put(out, "RIFF");
  Put(out, 36 + data_bytes, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, 16, 4);  // format block size
  Put(out, 1, 2);   // PCM
  Put(out, 1, 2);   // mono
  Put(out, static_cast<uint32_t>(rate), 4);
  Put(out, static_cast<uint32_t>(rate) * 2, 4);  // bytes a second
  Put(out, 2, 2);                                // bytes a frame
  Put(out, 16, 2);                               // bits a sample
  Put(out, "data");
  Put(out, data_bytes, 4);
  for (int16_t sample : clip.samples) Put(out, static_cast<uint16_t>(sample), 2);
  return out;
}

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(const ClipLibrary& clips) {
  if (device_open) {
    log::Warn("sound: the audio device is already open");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn(fmt::format("sound: no audio driver ({})", SDL_GetError()));
    return nullptr;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log::Warn(fmt::format("sound: cannot open the audio device on driver \"{}\" ({})",
                          SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none",
                          Mix_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(static_cast<int>(kMaxVoices));
  device_open = true;
  log::Info(fmt::format("sound: playing on driver \"{}\"", SDL_GetCurrentAudioDriver()));
  std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio(clips));
  audio->warm_up_ =
      StoppableThread([&clips](const std::atomic<bool>& stop) { clips.RenderAll(stop); });
  return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
  warm_up_.StopAndJoin();  // stops after the clip it is on
  Mix_HaltChannel(-1);
  for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_open = false;
}

Mix_Chunk* SdlMixerAudio::Chunk(const std::string& clip, float pitch) {
  const int rate = static_cast<int>(std::lround(AudioClip::kSampleRate * pitch));
  const auto key = std::make_pair(clip, rate);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  const std::shared_ptr<const AudioClip> samples = clips().Get(clip);
  if (!samples) return nullptr;
  const std::vector<uint8_t> wav = Wav(*samples, rate);
  Mix_Chunk* chunk =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    log::Error(fmt::format("sound: clip \"{}\" cannot be mixed ({})", clip, Mix_GetError()));
    return nullptr;
  }
  chunks_.emplace(key, chunk);
  return chunk;
}

// A channel no voice of the book holds. A channel that went quiet stays held until its voice
// leaves the book, so two voices never share one.
int SdlMixerAudio::FreeChannel() const {
  for (int channel = 0; channel < static_cast<int>(kMaxVoices); ++channel) {
    bool held = false;
    for (const Voice& voice : voices()) held = held || voice.channel == channel;
    if (!held && !Mix_Playing(channel)) return channel;
  }
  return -1;
}

bool SdlMixerAudio::Begin(Voice& voice) {
  Mix_Chunk* chunk = Chunk(voice.info.clip, voice.info.pitch);
  const int channel = chunk ? FreeChannel() : -1;
  if (channel < 0) return false;
  // Silent until Apply sets the gain, so a held voice makes no blip.
  Mix_Volume(channel, 0);
  if (Mix_PlayChannel(channel, chunk, voice.info.loop ? -1 : 0) < 0) {
    log::Error(fmt::format("sound: cannot play \"{}\" ({})", voice.info.clip, Mix_GetError()));
    return false;
  }
  voice.channel = channel;
  return true;
}

void SdlMixerAudio::End(const Voice& voice) { Mix_HaltChannel(voice.channel); }

void SdlMixerAudio::Apply(const Voice& voice) {
  Mix_Volume(voice.channel, static_cast<int>(std::lround(Gain(voice) * MIX_MAX_VOLUME)));
  if (Held(voice)) {
    Mix_Pause(voice.channel);
  } else {
    Mix_Resume(voice.channel);
  }
}

bool SdlMixerAudio::Finished(const Voice& voice) const { return Mix_Playing(voice.channel) == 0; }

}  // namespace engine
