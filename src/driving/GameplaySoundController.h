#pragma once

#include "platform/scene/Component.h"

namespace engine {
class AudioSource;
}

// The city scene's sound sources and their volumes from "SFXVolume"; the driving sounds of the
// bus are muted behind menus and restored on resume. The horn is heard from the bus the player
// drives: its object follows that bus every frame.
class GameplaySoundController : public engine::Component {
 public:
  static GameplaySoundController* instance;

  engine::Ref<engine::AudioSource> bgMusic, horn, click, engineStart, win, fail, scream,
      randomSound, coinsCollection, cutSceneEngine, levelStart;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void OnSoundVolumeChange();
  void OnMusicVolumeChange() {}

  // Plays the source if it is authored.
  void Play(const engine::Ref<engine::AudioSource>& source);
  void Stop(const engine::Ref<engine::AudioSource>& source);
};
