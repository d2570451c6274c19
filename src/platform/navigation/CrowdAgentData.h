#pragma once

#include <glm/vec3.hpp>

namespace engine {

// What a crowd agent is asked to be: metres, metres per second, metres per second squared.
struct CrowdAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;
  float acceleration = 8.0f;
  // How carefully it steers round other agents and walls: 0 not at all, 1 to 4 from the
  // cheapest sampling to the finest.
  int avoidance = kFinestAvoidance;
  static constexpr int kFinestAvoidance = 4;
  friend bool operator==(const CrowdAgentParams&, const CrowdAgentParams&) = default;
};

enum class CrowdTarget { None, Pending, Valid, Failed, Velocity };

// A crowd agent as the last crowd step left it.
struct CrowdAgentState {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  CrowdTarget target = CrowdTarget::None;
  // Along the path corners to the target, metres. Exact when `end_in_view`; otherwise the
  // straight line from the last known corner to the target is added, a lower bound.
  float remaining_distance = 0.0f;
  bool end_in_view = false;
};

}  // namespace engine
