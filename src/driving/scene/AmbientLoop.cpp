/*
 * Runs an endless coroutine that alternates a random sound with a random message. AmbientTurns
 * waits, reads the owner's flag, then either plays a clip on the sound controller's source or
 * fills the label and shows its panel. The lists, the label reference and the flag are held by
 * reference across the waits, so they must outlive the sequence.
 */
#include "driving/scene/AmbientLoop.h"

#include <algorithm>

#include "driving/GameplaySoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/ui/Text.h"

namespace driving_scene {

namespace {

constexpr int kFirstWaitSeconds = 7, kPastLastWaitSeconds = 11;  // 7 to 10 whole seconds
constexpr int kEntriesUsed = 7;
constexpr double kMessageSeconds = 4;

// A pick among the first seven entries of a non-empty list.
const std::string& Pick(const std::vector<std::string>& list) {
  // The count is the pick's exclusive upper bound: three entries give 0..2, twelve give 0..6. An
  // empty list would leave nothing to index, so callers check for that first.
  const int count = std::min(kEntriesUsed, static_cast<int>(list.size()));
  return list[engine::RandomRange(0, count)];
}

void PlayAmbientSound(const std::vector<std::string>& clips) {
  GameplaySoundController* sounds = GameplaySoundController::instance;
  engine::AudioSource* source = sounds ? sounds->Resolve(sounds->randomSound) : nullptr;
  if (!source || clips.empty()) return;
  source->clip = Pick(clips);
  source->Play();
}

engine::GameObject* PanelOf(const engine::Text* text) {
  return text ? text->gameObject().parent() : nullptr;
}

}  // namespace

engine::Sequence AmbientTurns(const engine::Component& owner, AmbientContent content,
                              bool& soundPlayedLast) {
  for (;;) {
    co_await engine::Wait(engine::RandomRange(kFirstWaitSeconds, kPastLastWaitSeconds));
    if (!soundPlayedLast) {
      // The flag flips before the sound is tried, so a turn with no source or no clips is still
      // spent and a message comes next.
      soundPlayedLast = true;
      PlayAmbientSound(content.clips);
      continue;
    }
    soundPlayedLast = false;
    engine::Text* text = owner.Resolve(content.message);
    if (text && !content.messages.empty()) text->text = Pick(content.messages);
    if (engine::GameObject* panel = PanelOf(text)) panel->SetActive(true);
    co_await engine::Wait(kMessageSeconds);
    // The label is resolved again because it may have been destroyed during the wait; a pointer
    // kept from before could dangle.
    if (engine::GameObject* panel = PanelOf(owner.Resolve(content.message))) {
      panel->SetActive(false);
    }
  }
}

}  // namespace driving_scene
