/*
 * Answers the goal guide from the live scene: both queries start at the active DrivingScene and
 * give nullptr without one. The goal is found afresh on each call, from the stored mode and
 * current level to a root path, then to a named child, so no pointer is kept between frames.
 */
#include "driving/guide/CityGuideFeed.h"

#include "core/PrefKeys.h"
#include "driving/DrivingScene.h"
#include "driving/guide/LevelRoots.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

constexpr const char* kGoalsInOrder[] = {"Board Passengers Trigger", "Board Passengers Trigger 2",
                                         "Finish"};

}  // namespace

const engine::GameObject* CityGuideFeed::GuidedBus() const {
  const DrivingScene* scene = ActiveDrivingScene(*this);
  return scene ? scene->bus.SpawnedBus() : nullptr;
}

const engine::GameObject* CityGuideFeed::NextGoal() const {
  const DrivingScene* scene = ActiveDrivingScene(*this);
  if (!scene) return nullptr;
  const auto mode = static_cast<GameMode>(prefs::Read(*services().prefs, prefs::SelectedMode));
  const engine::GameObject* root =
      world().FindByPath(CityLevelRoot(mode, scene->bus.CurrentLevel()));
  if (!root || !root->activeInHierarchy()) return nullptr;
  // Names are the outer loop, so goal order wins over child order: with "Board Passengers Trigger
  // 2" and "Finish" both shown, the trigger is returned.
  for (const char* name : kGoalsInOrder) {
    for (const engine::GameObject* child : root->children()) {
      if (child->name() == name && child->activeInHierarchy()) return child;
    }
  }
  return nullptr;
}
