#pragma once

#include <memory>
#include <string>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshSettings.h"

class dtNavMesh;

namespace engine {

struct NavMeshFree {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshFree>;

// Voxelises the geometry with Recast into a tiled Detour navmesh, obstacles cut. Returns nullptr
// and sets `fault` when no walkable area comes out or a step fails.
NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                        std::string& fault);

}  // namespace engine
