#pragma once

#include "platform/scene/Component.h"

namespace engine {
class AudioSource;
class Slider;
}  // namespace engine

// The menu's click sound and background music, at the stored volumes.
class UISoundController : public engine::Component {
 public:
  static UISoundController* instance;

  engine::Ref<engine::AudioSource> BGMusic, click, effects;
  engine::Ref<engine::Slider> soundSlider, musicSlider;  // the settings panel's, if any

  void Start() override;
  void OnDestroy() override;

  void PlayClick();
  void OnSoundVolumeChange();
  void OnMusicVolumeChange();
  // Settings sliders: store the volume (0..1) and apply it.
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
};
