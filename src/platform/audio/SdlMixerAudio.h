#pragma once

#include <memory>

#include "platform/audio/MixerAudio.h"
#include "platform/compat/StoppableThread.h"

namespace engine {

// Real playback: SDL2_mixer opens the device and pulls the audio layer's own mix through its
// music hook. SDL picks the output from SDL_AUDIODRIVER as usual ("dummy" needs no sound card,
// "disk" writes to SDL_DISKAUDIOFILE). The clips are rendered on a warm-up thread from the start.
class SdlMixerAudio : public MixerAudio {
 public:
  // Opens the audio device once for the backend's life; nullptr (the reason logged) when no
  // device can be opened or another backend holds it.
  static std::unique_ptr<SdlMixerAudio> Open(const ClipLibrary& clips);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

 private:
  SdlMixerAudio(const ClipLibrary& clips, int rate, int channels)
      : MixerAudio(clips, rate), channels_(channels) {}
  static void Fill(void* self, unsigned char* stream, int bytes);

  int channels_;
  std::vector<int16_t> stereo_;  // the mix before a mono device takes it down
  StoppableThread warm_up_;      // renders the library; stopped and joined first on destruction
};

}  // namespace engine
