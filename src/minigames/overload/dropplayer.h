#pragma once

#include "minigames/overload/OneTouch.h"
#include "platform/scene/Component.h"

// A passenger of a drop level: walks to the exit ("peopleposstart") while the finger is down
// once a bus has stood at the stop, hops out through the exit and leaves the bus for good; a car
// that touches it loses the level.
//
// It is a kinematic solid body moved by its transform, so that the exit's and the cars' trigger
// volumes notice it (trigger volumes never notice each other).
class dropplayer : public engine::Component {
 public:
  static constexpr double kSolidDelay = 1.3;   // seconds from the hop to landing as a solid body
  static constexpr double kOutDelay = 2.0;     // seconds from the hop to leaving the bus
  static constexpr float kLandedMass = 40.0f;  // kilograms

  // State (the speeds are the design's, not authored).
  engine::ObjectRef characters;  // "peopleposstart"
  float sped = 3.0f;             // walking speed, world units a second
  float Force = 200.0f;          // the hop: a velocity change of Force × frame time, forward
  bool move = false;             // hopped out
  bool movefirstpos = false;     // reached the exit
  engine::ObjectRef go;          // its sound
  bool out = false;              // no longer in the bus's container

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;

  void collsmethod();
  void stop();

 private:
  void HitBy(engine::GameObject& car);
  void Exit();

  overload::OneTouch touch_;
};
