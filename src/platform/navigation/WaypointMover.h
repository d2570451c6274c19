#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

class NavMeshAgent;

// Drives the NavMeshAgent of its object along an authored route: the `waypoints` objects when
// any are given, the `points` otherwise. It heads for the next waypoint once the agent is within
// `arrivalDistance` of the current one (measured flat, metres) or arrived there.
class WaypointMover : public Component {
 public:
  // Authored.
  std::vector<ObjectRef> waypoints;
  std::vector<glm::vec3> points;
  bool loop = true;
  float arrivalDistance = 0.5f;

  // State.
  int currentWaypoint = 0;
  bool arrivedAtEnd = false;  // reached the last waypoint of a route that does not loop

  // Sets off again from the first waypoint.
  void Restart();

  void Start() override;
  void Update() override;

 private:
  int Count() const;
  // Where waypoint `index` stands now; none when its object is gone.
  std::optional<glm::vec3> WaypointPosition(int index) const;
  bool Reached(const glm::vec3& target) const;
  void Advance();
  void HeadFor(int index);

  NavMeshAgent* agent_ = nullptr;
};

}  // namespace engine
