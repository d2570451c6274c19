#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/navigation/CrowdAgentData.h"
#include "platform/scene/Component.h"

namespace engine {

class Navigation;

// Moves its object over the navmesh as a member of the navigation crowd: it steers around walls,
// obstacles and other agents, and each frame writes the crowd's position into its Transform and
// turns it toward where it moves. Authored fields may change at any time; they apply next frame.
class NavMeshAgent : public Component {
 public:
  // Authored.
  float speed = 3.5f;             // top speed, m/s
  float radius = 0.5f;            // m; other agents keep this far from its centre
  float height = 2.0f;            // m
  float acceleration = 8.0f;      // m/s²
  float angularSpeed = 120.0f;    // turn rate toward its velocity, degrees/s
  float stoppingDistance = 0.0f;  // m; arrives (and brakes) this near the destination
  // 0 no avoidance of other agents and walls; 1 (coarse, cheap) to 4 (finest, the default).
  // A car alone on its street needs little; a bus racing others needs the finest.
  int obstacleAvoidanceQuality = CrowdAgentParams::kFinestAvoidance;
  // Brakes to a halt; the destination is kept and clearing the flag sets off again.
  bool isStopped = false;

  // State, as the last crowd step left it.
  glm::vec3 destination{0.0f};
  float remainingDistance = 0.0f;  // m along the path; see CrowdAgentState
  bool hasPath = false;            // heading for a destination along a found path
  bool pathPending = false;        // a destination is set but its path is not found yet
  glm::vec3 velocity{0.0f};        // m/s

  // Heads for the mesh point nearest `target`.
  void SetDestination(const glm::vec3& target);
  // Forgets the destination and brakes.
  void ResetPath();
  // Jumps to `position` (snapped to the mesh) without walking.
  void Warp(const glm::vec3& position);
  void Stop() { isStopped = true; }
  void Resume() { isStopped = false; }
  // Reached the current destination (within stoppingDistance) since it was set.
  bool arrived() const { return arrived_; }
  bool onNavMesh() const { return handle_ >= 0; }
  // What it asks of the crowd, from its authored fields.
  CrowdAgentParams Params() const;

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  Navigation* nav() const;
  void Join(Navigation& nav);
  void Leave();
  void SyncStop(Navigation& nav);
  void ReadBack(const CrowdAgentState& state);
  void CheckArrival(Navigation& nav, const CrowdAgentState& state);
  void TurnToward(const glm::vec3& direction);

  int handle_ = -1;
  uint64_t generation_ = 0;
  CrowdAgentParams applied_;
  bool has_destination_ = false;
  bool target_sent_ = false;  // the crowd knows the current destination
  bool applied_stopped_ = false;
  bool arrived_ = false;
};

}  // namespace engine
