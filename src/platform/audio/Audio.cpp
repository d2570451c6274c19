/*
 * Lists the clips heard at this moment, sorted; a clip playing on two audible voices appears
 * twice.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

namespace engine {

std::vector<std::string> Audio::AudibleClips() const {
  std::vector<std::string> names;
  if (AllPaused()) return names;
  for (const VoiceInfo& voice : Voices()) {
    if (!voice.paused && voice.gain > 0) names.push_back(voice.clip);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
