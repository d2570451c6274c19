#pragma once

#include "platform/scene/Component.h"

// The blast of an overloaded bus, cloned at the bus: the crowd collapses at once, 0.7 s later
// everything within `radius` is thrown, and the level starts again 3 s after the blast.
class explode : public engine::Component {
 public:
  static constexpr double kThrowDelay = 0.7;   // seconds
  static constexpr double kReloadDelay = 3.0;  // seconds from the blast to the reload

  // Authored.
  float radius = 20.0f;    // world units
  float force = 1000.0f;   // newtons at the centre, falling to nothing at `radius`
  engine::ObjectRef boom;  // the visible blast
  // State.
  int thrown = 0;  // bodies the blast pushed

  void Start() override;
  void explodeeffect();
  void reload();

 private:
  engine::Sequence Blast();
};
