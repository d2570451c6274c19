#pragma once

namespace engine {

// How the navmesh is voxelised and which agent it is cut for. Lengths in metres, angles in
// degrees. Every agent shares one mesh, eroded by `agentRadius`: agents wider than that may
// brush walls.
struct NavMeshSettings {
  float cellSize = 0.15f;    // horizontal voxel size; about a third of the agent radius
  float cellHeight = 0.1f;   // vertical voxel size
  float agentRadius = 0.5f;  // walkable area keeps this far from walls and obstacles
  float agentHeight = 2.0f;  // overhangs lower than this are not walkable
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  int maxAgents = 128;          // crowd capacity
  float maxAgentRadius = 3.0f;  // largest radius the crowd's neighbour queries expect
};

}  // namespace engine
