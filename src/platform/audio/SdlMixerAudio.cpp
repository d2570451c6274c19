/*
 * Opens SDL's audio device, hooks the mix into its callback and starts a thread that renders the
 * clips. From then on Fill runs on the device's thread while the game changes voices on its own,
 * the two meeting in the mixer. The destructor joins the thread and unhooks Fill before the
 * members they use go away.
 */
#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

bool device_open = false;  // SDL_mixer has one device per process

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
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device may settle on another rate or channel count than asked for, so the real ones are
  // queried and passed on. Only 16-bit mono or stereo gets through, as Fill writes nothing else.
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0 ||
      Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1 ||
      channels > 2) {
    log::Warn(fmt::format("sound: cannot open the audio device on driver \"{}\" ({})",
                          SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none",
                          channels > 2 ? "more than two channels" : Mix_GetError()));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device_open = true;
  log::Info(fmt::format("sound: playing on driver \"{}\"", SDL_GetCurrentAudioDriver()));
  std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio(clips, rate, channels));
  Mix_HookMusic(&SdlMixerAudio::Fill, audio.get());
  // The thread holds `clips` by reference, so the library must outlive this backend.
  audio->warm_up_ =
      StoppableThread([&clips](const std::atomic<bool>& stop) { clips.RenderAll(stop); });
  return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
  warm_up_.StopAndJoin();           // stops after the clip it is on
  Mix_HookMusic(nullptr, nullptr);  // under the device's lock: no fill runs after this
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_open = false;
}

// On the device's thread: the whole output is the layer's mix.
void SdlMixerAudio::Fill(void* self, unsigned char* stream, int bytes) {
  auto& audio = *static_cast<SdlMixerAudio*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = bytes / static_cast<int>(sizeof(int16_t)) / audio.channels_;
  if (audio.channels_ == 2) {
    audio.mixer().Render(out, frames);
    return;
  }
  audio.stereo_.resize(static_cast<size_t>(2 * frames));
  audio.mixer().Render(audio.stereo_.data(), frames);
  for (int i = 0; i < frames; ++i) {
    // The sum is an int, so two loud sides cannot overflow: 30000 and 30000 make 60000, halved to
    // 30000.
    out[i] = static_cast<int16_t>((audio.stereo_[2 * i] + audio.stereo_[2 * i + 1]) / 2);
  }
}

}  // namespace engine
