#pragma once

#include "platform/audio/VoiceAudio.h"

namespace engine {

// The silent twin for headless runs and tests: plays nothing, but keeps the book as the mixer
// would, a one-shot ending once its clip's length (over its pitch) of unpaused time went by.
class NullAudio : public VoiceAudio {
 public:
  using VoiceAudio::VoiceAudio;

 protected:
  bool Begin(Voice&) override { return true; }
  void End(const Voice&) override {}
  void Apply(const Voice&) override {}
  bool Finished(const Voice& voice) const override;
};

}  // namespace engine
