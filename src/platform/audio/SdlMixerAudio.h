#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "platform/audio/VoiceAudio.h"
#include "platform/compat/StoppableThread.h"

struct Mix_Chunk;

namespace engine {

// Real playback through SDL2_mixer: each voice on a mixer channel of its own. SDL picks the
// output from SDL_AUDIODRIVER as usual ("dummy" needs no sound card, "disk" writes to
// SDL_DISKAUDIOFILE). The clips are rendered on a warm-up thread from the start; chunks are made
// from them on first use, one per clip and pitch.
class SdlMixerAudio : public VoiceAudio {
 public:
  // Opens the audio device once for the backend's life; nullptr (the reason logged) when no
  // device can be opened or another backend holds it.
  static std::unique_ptr<SdlMixerAudio> Open(const ClipLibrary& clips);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

 protected:
  bool Begin(Voice& voice) override;
  void End(const Voice& voice) override;
  void Apply(const Voice& voice) override;
  bool Finished(const Voice& voice) const override;

 private:
  explicit SdlMixerAudio(const ClipLibrary& clips) : VoiceAudio(clips) {}
  Mix_Chunk* Chunk(const std::string& clip, float pitch);
  int FreeChannel() const;

  // By clip name and the sample rate the clip's samples are declared at (pitch × 44100).
  std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
  StoppableThread warm_up_;  // renders the library; stopped and joined first on destruction
};

}  // namespace engine
