/*
 * Keeps a single music object across scene loads: the first to wake claims the static pointer and
 * survives, later ones destroy themselves, and Update removes the survivor outside the mini-game's
 * scenes.
 */
#include "minigames/overload/audio.h"

#include "core/GameMode.h"
#include "minigames/overload/LevelContract.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

audio* audio::instance = nullptr;

void audio::Awake() {
  if (instance && instance != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  world().DontDestroyOnLoad(gameObject());
}

void audio::Update() {
  // Heard in the level scenes and their entry scene only: back in the menu it stops.
  const engine::SceneManager* scenes = services().scenes;
  if (!scenes || instance != this) return;
  const int index = scenes->activeSceneIndex();
  const bool level =
      index >= scenes::kFirstOverloadLevel && index <= overload::LastLevelIndex(*scenes);
  if (!level && scenes->activeSceneName() != scenes::kLevelLoader) {
    world().Destroy(gameObject());
  }
}

void audio::OnDestroy() {
  // A duplicate destroyed in Awake comes through here too; without the test it would clear the
  // survivor's pointer.
  if (instance == this) instance = nullptr;
}
