#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

// A car spawner: every `totaltime` seconds a car, one of the first four templates at random,
// at the spawner with the template's rotation. A template that holds a car spawner is never
// cloned (each copy would spawn copies of its own), and at most kMaxAliveCars of its cars are
// on the road at once.
class movecar : public engine::Component {
 public:
  static constexpr size_t kMaxAliveCars = 24;  // a car every few seconds, gone across the road

  // Authored.
  std::vector<engine::ObjectRef> cars;  // car templates; the first four are used
  float timer = 3.0f;                   // seconds to the first car, counting down
  // State.
  float totaltime = 0.0f;     // the authored interval, kept at start
  engine::ObjectRef carmove;  // the template picked last
  int spawned = 0;
  std::vector<engine::ObjectRef> alive;  // the cars spawned that are still about

  void Start() override;
  void Update() override;

 private:
  // Whether `original` may be cloned; a template refused is reported once.
  bool MayClone(const engine::GameObject& original);

  std::vector<engine::ObjectRef> refused_;  // templates reported
};
