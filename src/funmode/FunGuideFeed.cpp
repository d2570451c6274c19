/*
 * Tells the guide which bus to follow and where to lead it, reading both from the fun scene's
 * singletons. The goal search tries the run's pick-ups before the stunt levels, and null means
 * there is no goal.
 */
#include "funmode/FunGuideFeed.h"

#include "funmode/FunSceneManager.h"
#include "funmode/SequentialCoinManager.h"
#include "funmode/ShortLevels.h"
#include "platform/scene/GameObject.h"

namespace {

// An unresolved reference and a hidden object both give null, so the loops below just move on.
const engine::GameObject* Shown(const engine::Component& reader, const engine::ObjectRef& ref) {
  const engine::GameObject* object = reader.Resolve(ref);
  return object && object->activeInHierarchy() ? object : nullptr;
}

}  // namespace

const engine::GameObject* FunGuideFeed::GuidedBus() const {
  return FunSceneManager::instance ? FunSceneManager::instance->ChosenBus() : nullptr;
}

const engine::GameObject* FunGuideFeed::NextGoal() const {
  if (const SequentialCoinManager* run = SequentialCoinManager::instance) {
    for (const engine::ObjectRef& pick_up : run->coins) {
      if (const engine::GameObject* shown = Shown(*this, pick_up)) return shown;
    }
  }
  const ShortLevels* levels = ShortLevels::instance;
  if (!levels) return nullptr;
  for (const engine::ObjectRef& stunt : levels->Stunt_Lvl) {
    if (const engine::GameObject* level = Shown(*this, stunt)) {
      // A shown level without an active Target does not end the search; the next stunt level is
      // tried.
      for (const engine::GameObject* part : level->children()) {
        if (part->name() == "Target" && part->activeInHierarchy()) return part;
      }
    }
  }
  return nullptr;
}
