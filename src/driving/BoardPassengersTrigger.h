#pragma once

#include "platform/scene/Component.h"

class CutSceneHost;

// The trigger at a stop. When the player's bus enters it, a cinematic parks the bus at child 0
// ("Park Point"), opens the door and lets the stop's passengers board (or, at the gas station,
// plays the station's animation), then hands control back and reveals the next part of the
// route. "SecondStop" says which of a level's two triggers has run.
class BoardPassengersTrigger : public engine::Component {
 public:
  // The second trigger of a level is named so; its cinematic is the gas-station variant.
  static constexpr const char* kGasStationTrigger = "Board Passengers Trigger 2";

  engine::ObjectRef cutSceneCamera;  // shown while the cinematic runs
  engine::ObjectRef stop1;           // first stop: children 0 and 1 hidden after boarding
  engine::ObjectRef stop3;           // gas-station stop, animator state "Gas Station"
  engine::ObjectRef boardTrigger2;   // the gas station's trigger
  engine::ObjectRef stop2;           // destination stop
  engine::ObjectRef finish;          // the level's finish trigger
  float orgDrag = 0.0f;              // the bus's drag while the cinematic holds it

  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  engine::Sequence LaunchCinematic();
  void AtTheStop(CutSceneHost& controller, bool gas_station);
  void HideWhatIsDone();  // the stop just served, its camera
  void RevealNext();      // the next stop and its trigger, or the destination and the finish
  bool CareerOrHighway() const;
};
