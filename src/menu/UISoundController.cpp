/*
 * Keeps the click, effects and music sources at the volumes held in the preference store. A setter
 * writes the clamped value, then the matching change handler reads it back and applies it, so the
 * sources follow the store and not the slider. Start runs the same handlers before it positions
 * the sliders.
 */
#include "menu/UISoundController.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"

UISoundController* UISoundController::instance = nullptr;

namespace {
constexpr float kMusicShare = 0.6f;  // the music sits under the clicks
}

void UISoundController::Start() {
  instance = this;
  OnSoundVolumeChange();
  OnMusicVolumeChange();
  // The sliders show the stored volumes; moving them stores the new ones.
  if (engine::Slider* slider = Resolve(soundSlider)) {
    // Set without notifying, so that showing the stored value does not count as the player moving
    // the slider.
    slider->SetValueWithoutNotify(prefs::Read(*services().prefs, prefs::SFXVolume));
  }
  if (engine::Slider* slider = Resolve(musicSlider)) {
    slider->SetValueWithoutNotify(prefs::Read(*services().prefs, prefs::MusicVolume));
  }
}

void UISoundController::OnDestroy() {
  // A newer controller may already have taken the pointer in its Start; it must keep it.
  if (instance == this) instance = nullptr;
}

void UISoundController::PlayClick() {
  if (engine::AudioSource* source = Resolve(click)) source->Play();
}

void UISoundController::OnSoundVolumeChange() {
  const float volume = prefs::Read(*services().prefs, prefs::SFXVolume);
  if (engine::AudioSource* source = Resolve(click)) source->volume = volume;
  if (engine::AudioSource* source = Resolve(effects)) source->volume = volume;
}

void UISoundController::OnMusicVolumeChange() {
  const float volume = prefs::Read(*services().prefs, prefs::MusicVolume);
  // A stored volume of 0.5 plays the music at 0.3.
  if (engine::AudioSource* source = Resolve(BGMusic)) source->volume = volume * kMusicShare;
}

void UISoundController::SetSoundVolume(float volume) {
  prefs::Write(*services().prefs, prefs::SFXVolume, std::clamp(volume, 0.0f, 1.0f));
  OnSoundVolumeChange();
}

void UISoundController::SetMusicVolume(float volume) {
  prefs::Write(*services().prefs, prefs::MusicVolume, std::clamp(volume, 0.0f, 1.0f));
  OnMusicVolumeChange();
}
