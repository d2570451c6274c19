#pragma once

#include <string>
#include <vector>

#include "platform/scene/ObjectRef.h"
#include "platform/time/Sequence.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace driving_scene {

// What a scene's ambient loop draws from: the message label (its parent is the panel shown for
// the message's 4 s) and the lists; the first seven entries of a list are used.
struct AmbientContent {
  const engine::Ref<engine::Text>& message;
  const std::vector<std::string>& messages;
  const std::vector<std::string>& clips;  // played on the sound controller's random source
};

// Sound, message, sound, message...: a turn every 7 to 10 whole seconds of game time, drawn from
// the game's random stream; `soundPlayedLast` (the owner's field) says which comes next. Each
// turn draws its wait, then its pick (0..6, fewer for a shorter list) only when there is a source
// or a label to use it on and the list is not empty, so a scene lacking one keeps the draws of
// the rest of the game where they were.
engine::Sequence AmbientTurns(const engine::Component& owner, AmbientContent content,
                              bool& soundPlayedLast);

}  // namespace driving_scene
