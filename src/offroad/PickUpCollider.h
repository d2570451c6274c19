#pragma once

#include "platform/scene/Component.h"

// An offroad level's pick-up trigger: the bus is parked at the trigger's child 0, the cut-scene
// camera shows the door opening and the stop's passengers boarding, and the level is won. The
// sequence runs once per level: a second entry neither completes the level again nor pays twice.
class PickUpCollider : public engine::Component {
 public:
  engine::ObjectRef cutSceneCamera;  // children 0 and 1: alternative views
  bool played = false;               // the cinematic has started in this level

  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  engine::Sequence Cinematic();
};
