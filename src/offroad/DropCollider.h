#pragma once

#include "platform/scene/Component.h"

// An offroad level's drop-off trigger: the bus is parked at the trigger's child 0, the door
// opens, the passengers get off, and the level's cash is paid and shown before the level is won.
// Runs once per level, like the pick-up.
class DropCollider : public engine::Component {
 public:
  engine::ObjectRef cutSceneCamera;  // children 0 and 1: alternative views
  bool played = false;

  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  engine::Sequence Cinematic();
};
