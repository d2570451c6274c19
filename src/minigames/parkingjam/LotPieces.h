#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class AudioSource;
}

// The fixed pieces of a parking-jam lot. Each answers a bus (tagged "Player") that touches it,
// whether it touches a solid collider or a trigger volume.

// A blocker on the lot: stops a bus that drives into it, with the crash sound.
class BlockBox : public engine::Component {
 public:
  void Start() override;
  void OnCollisionEnter(engine::GameObject& other) override { Hit(other); }
  void OnTriggerEnter(engine::GameObject& other) override { Hit(other); }

 private:
  void Hit(engine::GameObject& other);
  engine::AudioSource* crash_ = nullptr;
};

// The lot's edge: a bus that reaches it stops listening to swipes and drives off along its exit
// route.
class BorderParking : public engine::Component {
 public:
  void OnCollisionEnter(engine::GameObject& other) override { Leave(other); }
  void OnTriggerEnter(engine::GameObject& other) override { Leave(other); }

 private:
  void Leave(engine::GameObject& other);
};

// The end of the exit route: the bus is gone.
class DestroyParking : public engine::Component {
 public:
  void OnCollisionEnter(engine::GameObject& other) override { Remove(other); }
  void OnTriggerEnter(engine::GameObject& other) override { Remove(other); }

 private:
  void Remove(engine::GameObject& other);
};

// A gate on the exit route: opens (plays its transition object's "open" state) for each bus.
class GateControl : public engine::Component {
 public:
  engine::ObjectRef TransitionGameobject;
  void OnTriggerEnter(engine::GameObject& other) override;
};

// A walker or car around the lot: heads for its target when the scene starts.
class AlControl : public engine::Component {
 public:
  engine::ObjectRef Des;
  void Start() override;
};

// Drives its object along a list of points at a steady speed, turning to face where it goes.
// The buses switch theirs on when they leave the lot.
class PathFollower : public engine::Component {
 public:
  std::vector<glm::vec3> points;
  float speed = 8.0f;  // metres per second
  int next = 0;
  bool finished = false;

  void FixedUpdate() override;
};
