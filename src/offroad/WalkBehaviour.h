#pragma once

#include "platform/scene/Component.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

// A passenger of an offroad pick-up zone who, once switched on by the door sequence, walks over
// the navigation mesh to the door of the offroad bus. The door point is read once, when it is
// switched on; nothing checks arrival (the sequence that switched it on fades out).
// Kept beside the offroad behaviours until the traffic and pedestrian behaviours have a folder.
class WalkBehaviour : public engine::Component {
 public:
  engine::Animator* animator = nullptr;  // its own, or its model's
  engine::ObjectRef destination;
  engine::NavMeshAgent* agent = nullptr;

  void Awake() override;
  void OnEnable() override;

  void walkCharacter();
};
