#include "driving/GameplaySoundController.h"

#include "platform/audio/AudioSource.h"

GameplaySoundController* GameplaySoundController::instance = nullptr;

void GameplaySoundController::Start() {
  instance = this;
  OnSoundVolumeChange();
}

void GameplaySoundController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameplaySoundController::OnSoundVolumeChange() {}

void GameplaySoundController::Play(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* found = Resolve(source)) found->Play();
}

void GameplaySoundController::Stop(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* found = Resolve(source)) found->Stop();
}
