/*
 * Moves the player between level scenes and saves the index reached. Awake takes the index from
 * the running scene, and nextlevel counts on from it.
 */
#include "minigames/overload/levelmanager.h"

#include "ads/AdFacade.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "minigames/overload/Gamemanager.h"
#include "minigames/overload/LevelContract.h"
#include "minigames/overload/levelloader.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"

void levelmanager::Awake() {
  Ads().ShowAdSmart();
  levelno = services().scenes->activeSceneIndex();
}

void levelmanager::nextlevel() {
  levelno += 1;
  engine::SceneManager& scenes = *services().scenes;
  // Past the last level the entry scene shows its closing panel: no scene is asked for that
  // does not exist.
  if (levelno > overload::LastLevelIndex(scenes)) {
    scenes.LoadScene(scenes::kLevelLoader);
  } else {
    levelloader::OpenLevel(*this, levelno);
  }
  // The raised index is stored past the last level as well: if the last index is 12, 13 is saved,
  // and on that value levelloader::Start opens its closing panel.
  prefs::Write(*services().prefs, prefs::Levels, levelno);
  services().prefs->Flush();
  // This flag is static, so a true value would carry over into the next scene.
  Gamemanager::menubool = false;
  Ads().ShowAdSmart();
}

void levelmanager::menu() {
  levelloader::OpenLevel(*this, scenes::kFirstOverloadLevel);
  prefs::Write(*services().prefs, prefs::Levels, scenes::kFirstOverloadLevel);
  services().prefs->Flush();
}

void levelmanager::pp() {
  if (services().device) services().device->OpenURL(ppURL);
}
