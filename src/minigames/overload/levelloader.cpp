/*
 * Turns the saved level index into a scene load, or into the closing panel when the index lies
 * past the last level. Start and playagain both go through OpenLevel, which levelmanager uses too.
 */
#include "minigames/overload/levelloader.h"

#include <optional>
#include <string>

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

// A level that passes the check leaves fault empty and is loaded as asked. A later level that
// fails is logged and replaced by the first, whose own check then decides. When the first level
// itself was asked for and fails, the else branch is skipped with fault still set, so it is not
// checked twice.
int levelloader::OpenLevel(const engine::Component& owner, int build_index) {
  engine::SceneManager& scenes = *owner.services().scenes;
  const int first = scenes::kFirstOverloadLevel;
  int index = build_index;
  std::optional<std::string> fault;
  if (index < first) {
    engine::log::Error("levelloader: \"Levels\" holds " + std::to_string(build_index) +
                       ", not an overload level; opening the first level");
    index = first;
    fault = overload::CheckLevelScene(scenes, index);
  } else if ((fault = overload::CheckLevelScene(scenes, index)) && index != first) {
    engine::log::Error(*fault + "; opening the first level");
    index = first;
    fault = overload::CheckLevelScene(scenes, index);
  }
  if (fault) {
    // The fallback is refused too: no level can be played, and this screen is only a loader.
    engine::log::Error(*fault + "; no level can be played, back to the menu");
    scenes.LoadScene(scenes::kMenuName);
    return -1;
  }
  // A true result from LoadScene means that the scene was not opened, hence -1.
  return scenes.LoadScene(index) ? -1 : index;
}

void levelloader::home() { services().scenes->LoadScene(scenes::kMenuName); }
