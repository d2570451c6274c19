/*
 * Builds a whole Detour mesh in one call: it plans the tile grid, then builds and places the tiles
 * one by one. An early return frees the partly filled mesh through NavMeshPtr.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>

#include "platform/navigation/NavMeshTiles.h"

namespace engine {

// Detour allocated the mesh, so Detour must free it; a plain delete would not match.
void NavMeshFree::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                        std::string& fault) {
  if (geometry.empty()) {
    fault = "no walkable geometry";
    return nullptr;
  }
  const NavTileGrid grid = PlanTiles(geometry, settings);
  NavMeshPtr mesh = MakeTiledMesh(grid);
  if (!mesh) {
    fault = "the walkable area spans more tiles than Detour can address";
    return nullptr;
  }
  bool walkable = false;
  for (int z = 0; z < grid.tilesZ; ++z) {
    for (int x = 0; x < grid.tilesX; ++x) {
      NavTile tile;
      if (!BuildTile(geometry, settings, grid, x, z, tile, fault)) return nullptr;
      if (!PlaceTile(*mesh, x, z, tile.data)) {
        fault = "Detour refused a tile";
        return nullptr;
      }
      // Single tiles may come out empty; only a grid with no filled tile fails.
      walkable = walkable || !tile.data.empty();
    }
  }
  if (!walkable) {
    fault = "no walkable area after voxelisation";
    return nullptr;
  }
  return mesh;
}

}  // namespace engine
