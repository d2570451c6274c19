#include "platform/audio/NullAudio.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/time/Clock.h"

namespace engine {

bool NullAudio::Finished(const Voice& voice) const {
  // Frame lengths summed up are not exact (60 frames of 1/60 fall short of 1 s).
  return voice.played + Clock::kEpsilon >= clips().Seconds(voice.info.clip);
}

}  // namespace engine
