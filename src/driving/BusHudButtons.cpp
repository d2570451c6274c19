/*
 * Passes HUD presses to the Bus on the object that SpawnedBus returns at that moment, and plays
 * the horn and radio through the shared sound controller. ButtonKeys wraps the same methods for
 * bound keys, so a key and its button behave alike. A bus or sound controller that is absent is
 * skipped.
 */
#include "driving/BusHudButtons.h"

#include "driving/Bus.h"
#include "driving/GameplaySoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

namespace {

GameplaySoundController* Sounds() { return GameplaySoundController::instance; }

void Click() {
  if (Sounds()) Sounds()->Play(Sounds()->click);
}

}  // namespace

driving_scene::DrivingKeyOperations BusHudButtons::ButtonKeys() {
  driving_scene::DrivingKeyOperations ops;
  // Each callback captures `this`, so the returned operations must not be called after this object
  // is gone.
  ops.horn = [this](bool held) { held ? SoundHorn() : SilenceHorn(); };
  ops.lights = [this] { HeadLightsButton(); };
  ops.indicatorLeft = [this] { LefttIndicatorButton(); };
  ops.indicatorRight = [this] { RightIndicatorButton(); };
  ops.hazard = [this] { AlertIndicatorButton(); };
  return ops;
}

void BusHudButtons::HeadLightsButton() { PressForBus(&Bus::HeadLights); }
void BusHudButtons::RightIndicatorButton() { PressForBus(&Bus::LeftIndicator); }
void BusHudButtons::LefttIndicatorButton() { PressForBus(&Bus::RightIndicator); }
void BusHudButtons::AlertIndicatorButton() { PressForBus(&Bus::AlertIndicator); }

void BusHudButtons::SeatBeltButton() { Click(); }

void BusHudButtons::SoundHorn() {
  if (Sounds()) Sounds()->Play(Sounds()->horn);
}

void BusHudButtons::SilenceHorn() {
  if (Sounds()) Sounds()->Stop(Sounds()->horn);
}

void BusHudButtons::PressForBus(void (Bus::*lamps)()) {
  engine::GameObject* bus = SpawnedBus();
  if (Bus* behaviour = bus ? bus->GetComponent<Bus>() : nullptr) (behaviour->*lamps)();
  Click();
}

// Position 3 is the radio off: leaving 2 stops the music, any other step plays the new station.
void BusHudButtons::ChangeRadio() {
  const int old_index = audioIndex;
  // The position moves on before the radio is looked up, so a press counts even when nothing can
  // play.
  audioIndex = old_index == 3 ? 0 : old_index + 1;
  GameplaySoundController* sounds = Sounds();
  engine::AudioSource* radio = sounds ? sounds->Resolve(sounds->bgMusic) : nullptr;
  if (!radio) return;
  if (old_index == 2) {
    radio->Stop();
    return;
  }
  // A position past the end of the list changes neither clip nor playback.
  if (audioIndex < static_cast<int>(BGAudioClips.size())) {
    radio->clip = BGAudioClips[audioIndex];
    radio->Play();
  }
}
