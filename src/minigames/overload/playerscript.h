#pragma once

#include <glm/vec3.hpp>

#include "minigames/overload/OneTouch.h"
#include "platform/scene/Component.h"

class Gamemanager;

// A passenger of a pick-up level. While the finger is down and a bus stands at the stop it walks
// to that bus's boarding point; through the door it takes the next free seat (or, with none left,
// stays at the door and overloads the bus); a lift stops it and it steps back toward its spot.
//
// Walking passengers are kinematic solid bodies moved by their transform: the door's and the
// bus's trigger volumes notice bodies, never other triggers.
class playerscript : public engine::Component {
 public:
  static constexpr float kSpeed = 4.0f;      // world units a second
  static constexpr float kAtSeat = 0.1f;     // this close to its seat, it sits
  static constexpr double kStepBack = 0.4;   // seconds of stepping back after a lift
  static constexpr double kTurnDelay = 0.5;  // seconds from a lift to turning away

  // Authored.
  engine::ObjectRef movepos;  // the boarding point it walks to: the first bus's
  // State.
  bool orgpsobool = false;    // stepping back to its spot
  engine::ObjectRef lastpos;  // its seat, or its own child 0 before it has one
  float speed = kSpeed;
  bool movelastpos = false;  // walking to its seat
  bool active = false;       // reached its seat (or overflowed at the door)
  bool count = false;
  engine::ObjectRef spawn;  // "orginalpos": its spot marker, gone once it boarded
  engine::ObjectRef start, end;
  glm::vec3 rotate{0.0f, 90.0f, 0.0f};  // heading after a lift, degrees

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  void StepBack(Gamemanager& manager);
  void WalkToSeat(Gamemanager& manager);
  void Reached(Gamemanager& manager);
  void FollowFinger(Gamemanager& manager);
  void EnterDoor(Gamemanager& manager);
  void MoveToward(const glm::vec3& target);
  void SetCapsule(bool on);
  engine::Sequence StepBackFor(double seconds);
  engine::Sequence TurnAwayLater(double seconds);

  overload::OneTouch touch_;
};
