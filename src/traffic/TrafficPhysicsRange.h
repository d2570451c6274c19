#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

// Keeps the physics of a traffic group to what is near the player's bus. Each child of its
// object (a car, a pedestrian) is in the physics world, colliders and body, only while it is
// within `range` metres (flat) of the bus, and leaves it once farther than `range` plus
// `margin`; it goes on moving either way. Without a bus every child stays in. Dozens of moving
// bodies and trigger volumes cost the physics step about a microsecond each whether or not
// anything is near them.
class TrafficPhysicsRange : public engine::Component {
 public:
  float range = 60.0f;   // metres
  float margin = 15.0f;  // metres; the bus covers less than 3 m between two checks

  void FixedUpdate() override;

 private:
  struct Member {
    uint64_t child = 0;  // object id of the child
    uint64_t place = 0;  // the object whose position counts: its moving body's; 0: none
    bool out = false;    // taken out of the physics world
  };
  void Collect();
  void SetSimulated(engine::GameObject& child, Member& member, bool simulated);
  std::vector<Member> members_;
  int steps_ = 0;
};
