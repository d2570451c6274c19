#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace engine {
class VehicleController;
class Rigidbody;
}  // namespace engine

// The game's side of a drivable bus: blinking indicators and hazard lights, headlights, freezing
// and releasing the bus for cinematics, the door passengers walk to, and a passenger scream on
// every fifth collision.
class Bus : public engine::Component {
 public:
  static Bus* instance;  // the bus that started last

  engine::ObjectRef door;  // tagged "Door", with a trigger
  bool boolLeftIndicator = false, boolRightIndicator = false, boolAlertIndicator = false;
  bool boolHeadLights = false;
  engine::ObjectRef leftIndicators, rightIndicators, headLights;
  int hit = 0;  // collisions since the last scream, 0..4

  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter(engine::GameObject& other) override;

  void StopBus();   // control off, velocity zero; the engine is left as it is
  void StartBus();  // control on
  void LeftIndicator();
  void RightIndicator();
  void AlertIndicator();
  void HeadLights();
  void wait();

  engine::VehicleController* controller() const;
  engine::Rigidbody* body() const;
  engine::GameObject* Door() const;  // `door`, or nullptr

 private:
  engine::Sequence LeftBlink();
  engine::Sequence RightBlink();
  engine::Sequence AlertBlink();
  engine::Sequence HideEmojiLater();
  // A new blink mode takes the lamps over at once: the blinks still running (the other side, the
  // hazard, or this side running out its last second) stop and their lamps go dark, so two
  // sequences never blink the same lamps out of step.
  void SwitchBlink(uint64_t& running, engine::Sequence blink);
  void Scream();

  uint64_t left_blink_ = 0, right_blink_ = 0, alert_blink_ = 0;
};
