/*
 * Walks a NavMeshAgent along a route by giving it one destination at a time. Start finds the agent
 * and sets off; each Update tests the current stop and moves on by at most one, until a route that
 * does not loop ends.
 */
#include "platform/navigation/WaypointMover.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/navigation/NavMeshAgent.h"

namespace engine {

int WaypointMover::Count() const {
  return static_cast<int>(waypoints.empty() ? points.size() : waypoints.size());
}

// The index is not checked here, so callers must keep it within 0 and Count() - 1.
std::optional<glm::vec3> WaypointMover::WaypointPosition(int index) const {
  if (waypoints.empty()) return points[static_cast<size_t>(index)];
  const GameObject* object = Resolve(waypoints[static_cast<size_t>(index)]);
  if (!object) return std::nullopt;
  return object->transform().position();
}

void WaypointMover::Start() {
  agent_ = gameObject().GetComponent<NavMeshAgent>();
  Restart();
}

void WaypointMover::Restart() {
  arrivedAtEnd = false;
  if (Count() > 0) HeadFor(0);
}

void WaypointMover::HeadFor(int index) {
  currentWaypoint = index;
  const auto target = WaypointPosition(index);
  // With a missing object the index still moves on, and the next Update passes over it.
  if (agent_ && target) agent_->SetDestination(*target);
}

void WaypointMover::Update() {
  // The count is compared again each time because the public lists can shrink during the run.
  if (!agent_ || arrivedAtEnd || currentWaypoint >= Count()) return;
  const auto target = WaypointPosition(currentWaypoint);
  // A waypoint whose object is gone is passed over.
  if (!target || Reached(*target)) Advance();
}

bool WaypointMover::Reached(const glm::vec3& target) const {
  const glm::vec3 at = transform().position();
  const float flat = glm::length(glm::vec2{target.x - at.x, target.z - at.z});
  return flat <= arrivalDistance || agent_->arrived();
}

void WaypointMover::Advance() {
  const int next = currentWaypoint + 1;
  if (next < Count()) {
    HeadFor(next);
  } else if (loop) {
    HeadFor(0);
  } else {
    arrivedAtEnd = true;
  }
}

}  // namespace engine
