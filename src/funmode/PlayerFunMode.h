#pragma once

#include "platform/scene/Component.h"

// On each fun-scene bus: what touching the playground's triggers does to the driven bus (stops,
// pop-up signs, pick-ups, stunt targets), the run's count and its reward into "Coin".
class PlayerFunMode : public engine::Component {
 public:
  static PlayerFunMode* instance;  // the one on the driven bus

  engine::ObjectRef Interior, HeadLights, Confeties;
  engine::ObjectRef HitGreen, HitBlue;  // particles with a sound source on the same object

  ~PlayerFunMode() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnTriggerExit(engine::GameObject& other) override;

  void CompleteShort();  // end the running level

 private:
  void PickUp(engine::GameObject& pick_up, const engine::ObjectRef& hit, bool green);
  void Count();
  void PlayHit(const engine::ObjectRef& hit);
  void Pulse();
  bool UnderControl() const;
};
