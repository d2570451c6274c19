/*
 * Answers the guide from the active driving scene at each call, keeping nothing between calls;
 * without a scene both answers are null.
 */
#include "offroad/OffroadGuideFeed.h"

#include <fmt/format.h>

#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "driving/DrivingScene.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

const engine::GameObject* OffroadGuideFeed::GuidedBus() const {
  const DrivingScene* scene = ActiveDrivingScene(*this);
  return scene ? scene->bus.SpawnedBus() : nullptr;
}

const engine::GameObject* OffroadGuideFeed::NextGoal() const {
  const DrivingScene* scene = ActiveDrivingScene(*this);
  const int mode = prefs::Read(*services().prefs, prefs::SelectedMode);
  if (!scene || mode != static_cast<int>(GameMode::Offroad)) return nullptr;
  const std::string play = fmt::format("Levels/Level {}/Play/", scene->bus.CurrentLevel());
  // Tried in this order, so a shown "Goal" wins over a shown "Pickup Zone"; on level 4 the first
  // path is "Levels/Level 4/Play/Goal".
  for (const char* name : {"Goal", "Pickup Zone"}) {
    const engine::GameObject* goal = world().FindByPath(play + name);
    if (goal && goal->activeInHierarchy()) return goal;
  }
  return nullptr;
}
