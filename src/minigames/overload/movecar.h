#pragma once

#include <vector>

#include "platform/scene/Component.h"

// A car spawner: every `totaltime` seconds a car, one of the first four templates at random,
// at the spawner with the template's rotation.
class movecar : public engine::Component {
 public:
  // Authored.
  std::vector<engine::ObjectRef> cars;  // car templates; the first four are used
  float timer = 3.0f;                   // seconds to the first car, counting down
  // State.
  float totaltime = 0.0f;     // the authored interval, kept at start
  engine::ObjectRef carmove;  // the template picked last
  int spawned = 0;

  void Start() override;
  void Update() override;
};
