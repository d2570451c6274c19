#include "driving/GameplaySoundController.h"

#include <utility>

#include "core/PrefKeys.h"
#include "driving/DrivingScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/vehicle/VehicleKit.h"

GameplaySoundController* GameplaySoundController::instance = nullptr;

void GameplaySoundController::Start() {
  instance = this;
  OnSoundVolumeChange();
}

// Where the driver's horn is: at the bus, wherever it drives or is put back.
void GameplaySoundController::LateUpdate() {
  const engine::VehicleKit* kit = services().vehicles;
  engine::AudioSource* source = Resolve(horn);
  engine::GameObject* bus = kit ? Resolve(kit->playerVehicle) : nullptr;
  if (!source || !bus) return;
  source->transform().SetPosition(bus->transform().position());
}

void GameplaySoundController::OnDestroy() {
  // During a scene change a newer controller may already have taken the pointer in its Start;
  // clearing it without this test would drop that one.
  if (instance == this) instance = nullptr;
}

// The radio, the ambient sounds and the level-start jingle keep their authored volumes.
void GameplaySoundController::OnSoundVolumeChange() {
  const float sfx = prefs::Read(*services().prefs, prefs::SFXVolume);
  const std::pair<const engine::Ref<engine::AudioSource>*, float> shares[] = {
      {&click, 1.0f},          {&engineStart, 1.0f}, {&win, 0.8f},
      {&fail, 1.0f},           {&scream, 1.0f},      {&coinsCollection, 1.0f},
      {&cutSceneEngine, 0.4f},
  };
  for (const auto& [source, share] : shares) {
    if (engine::AudioSource* found = Resolve(*source)) found->volume = sfx * share;
  }
  // A scene that mutes its driving sounds brings them back.
  if (DrivingScene* controller = ActiveDrivingScene(*this)) controller->effects.UnMuteInGame();
}

void GameplaySoundController::Play(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* found = Resolve(source)) found->Play();
}

void GameplaySoundController::Stop(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* found = Resolve(source)) found->Stop();
}
