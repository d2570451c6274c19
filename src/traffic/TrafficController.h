#pragma once

#include "platform/scene/Component.h"

namespace engine {
class NavMeshAgent;
}

// A stop zone: a trigger volume on or under an agent-driven traffic vehicle. While the player's
// "MyPlayer" collider stays inside, the vehicle's agent stands (keeping its destination); when
// it leaves, the vehicle drives on. Keeps no state of its own.
class TrafficController : public engine::Component {
 public:
  void OnTriggerStay(engine::GameObject& other) override;
  void OnTriggerExit(engine::GameObject& other) override;

 private:
  // The agent on this object or on the nearest ancestor that has one.
  engine::NavMeshAgent* Agent() const;
};
