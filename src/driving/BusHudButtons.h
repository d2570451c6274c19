#pragma once

#include <string>
#include <vector>

#include "driving/scene/DrivingKeys.h"

class Bus;
namespace engine {
class GameObject;
}

// The bus's own HUD buttons, the same in the city and the offroad scene: the head lights, the
// indicators, the seat belt, the horn and the radio. The light, indicator and seat-belt buttons
// play `click`; the horn and the radio do not.
class BusHudButtons {
 public:
  virtual ~BusHudButtons() = default;

  int audioIndex = 0;                     // the radio: 0..2 a station, 3 off; starts at 0
  std::vector<std::string> BGAudioClips;  // the radio's stations, 0..2 used

  void HeadLightsButton();
  // The indicator buttons are crossed over: the right one blinks the bus's left lamps.
  void RightIndicatorButton();
  void LefttIndicatorButton();
  void AlertIndicatorButton();
  void SeatBeltButton();  // a click, nothing else
  // Presses from the start play station 1, station 2, stop, station 0, station 1...
  void ChangeRadio();
  // The bound keys of these buttons: the horn (held), the lights, the indicators and the hazard.
  driving_scene::DrivingKeyOperations ButtonKeys();

 protected:
  void SoundHorn();    // plays `horn`
  void SilenceHorn();  // stops `horn`

  virtual engine::GameObject* SpawnedBus() const = 0;  // the bus the buttons drive, or nullptr

 private:
  void PressForBus(void (Bus::*lamps)());  // the lamps' switch on the bus's Bus, then `click`
};
