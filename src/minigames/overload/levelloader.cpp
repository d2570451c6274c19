/*
 * Turns the stored build index into a scene load, falling back to the first level when the index
 * is refused. Start, `playagain` and levelmanager's buttons share OpenLevel, so the contract is
 * checked in one place.
 */
#include "minigames/overload/levelloader.h"

#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "minigames/overload/LevelContract.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"

void levelloader::Start() {
  levelno = prefs::Read(*services().prefs, prefs::Levels);
  engine::SceneManager& scenes = *services().scenes;
  if (levelno > overload::LastLevelIndex(scenes)) {
    scene::OpenPanel(*this, endpanel);
    return;
  }
  opened = OpenLevel(*this, levelno);
}

void levelloader::playagain() {
  prefs::Write(*services().prefs, prefs::Levels, scenes::kFirstOverloadLevel);
  services().prefs->Flush();
  opened = OpenLevel(*this, scenes::kFirstOverloadLevel);
}

int levelloader::OpenLevel(const engine::Component& owner, int build_index) {
  engine::SceneManager& scenes = *owner.services().scenes;
  // Both kinds of refusal end as -1, which leads to the single fallback below; the first level
  // must then pass the same check itself.
  int index = build_index < scenes::kFirstOverloadLevel ? -1 : build_index;
  if (index < 0) {
    engine::log::Error("levelloader: \"Levels\" holds " + std::to_string(build_index) +
                       ", not an overload level; opening the first level");
  } else if (auto fault = overload::CheckLevelScene(scenes, index)) {
    engine::log::Error(*fault + "; opening the first level");
    index = -1;
  }
  if (index < 0) {
    index = scenes::kFirstOverloadLevel;
    if (auto fault = overload::CheckLevelScene(scenes, index)) {
      engine::log::Error(*fault);
      return -1;
    }
  }
  // LoadScene's result is true when the load was refused, hence the inverted-looking choice of -1.
  return scenes.LoadScene(index) ? -1 : index;
}

void levelloader::home() { services().scenes->LoadScene(scenes::kMenuName); }
