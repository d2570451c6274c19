/*
 * Converts the engine's agent settings to Detour's and fills the avoidance slots they refer to.
 */
#include "platform/navigation/CrowdSettings.h"

#include <algorithm>

namespace engine {

void SetCrowdAvoidance(dtCrowd& crowd) {
  // Starts from a copy of slot 0, so the fields not set here keep their values.
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  params.velBias = 0.5f;
  const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    params.adaptiveDivs = levels[i][0];
    params.adaptiveRings = levels[i][1];
    params.adaptiveDepth = levels[i][2];
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

dtCrowdAgentParams ToDetourAgent(const CrowdAgentParams& p) {
  dtCrowdAgentParams out{};
  out.radius = p.radius;
  out.height = p.height;
  out.maxAcceleration = p.acceleration;
  out.maxSpeed = p.speed;
  // The ranges grow with the agent: a radius of 0.5 gives 6 and 15 metres.
  out.collisionQueryRange = p.radius * 12.0f;
  out.pathOptimizationRange = p.radius * 30.0f;
  out.separationWeight = 2.0f;
  // Avoidance 0 clears the flag and still names slot 0 below; 1 also uses slot 0, and 4 uses slot
  // 3.
  out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION | (p.avoidance > 0 ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
  // Slots 0 to 3 hold the settings from coarse to fine (SetCrowdAvoidance).
  out.obstacleAvoidanceType = static_cast<unsigned char>(std::max(p.avoidance, 1) - 1);
  return out;
}

}  // namespace engine
