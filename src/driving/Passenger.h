#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

// A passenger waiting at a bus stop. When the bus arrives it walks to the bus's door and vanishes
// as it steps in.
//
// How a passenger and the door are authored so that they meet: a trigger notices moving bodies
// only, never the world and never another trigger. So
//   - the bus's "Door" (tag "Door") is a child of the bus root with a trigger BoxCollider. Carried
//     by the bus body, it reaches about 1 unit out of the body's side on the kerb side and down to
//     the ground, so a walking passenger touches it before it bumps into the bus. Its origin is
//     the point passengers walk to, at the height of their own origins (they walk straight at it).
//   - each waiting "Passenger N" carries, on its own object, this Passenger, a kinematic Rigidbody
//     ("isKinematic": true, "useGravity": false) and a small solid collider (a CapsuleCollider of
//     radius 0.3, or a BoxCollider about 0.6 wide). The kinematic body follows the walk written to
//     the transform and is what the door trigger notices; the passenger hears the contact too.
//     Its Animator with the state "walk" sits on the object or on a child (the model).
//   - passengers stand off the bus's driving line: they are solid, and the bus bumps into them.
class Passenger : public engine::Component {
 public:
  static constexpr float kWalkSpeed = 1.5f;  // scene units per second

  glm::vec3 doorPos{0.0f};   // where the bus's door was when the bus arrived
  bool startMoving = false;  // false until the bus arrives

  // Reports an authoring the door can never meet (no kinematic body, no solid collider).
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;

  // Captures the door position, starts the walk animation and the walk.
  void BusArrived();
};

// Turns `walker` to look at `target` and moves it straight toward it by at most `step` units,
// never past it.
void WalkToward(engine::Transform& walker, const glm::vec3& target, float step);
