#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSettings.h"

namespace engine {

// How a mesh is cut into square tiles: tile (x, z) covers origin + (x, z) × tileSize metres.
// Tiles keep every polygon short, so a long road is many polygons and a path over it stays near
// the straight line, and an obstacle that comes or goes rebuilds only the tiles it touches.
struct NavTileGrid {
  float origin[3] = {0.0f, 0.0f, 0.0f};  // the walkable geometry's lowest corner
  float top = 0.0f;                      // its highest y
  float tileSize = 0.0f;                 // metres
  int tilesX = 0;
  int tilesZ = 0;
};

struct NavTile {
  int x = 0;
  int z = 0;
  std::vector<unsigned char> data;  // Detour's tile data, as dtCreateNavMeshData wrote it
};

// A box of cells an obstacle marks unwalkable in one tile (see CellsCutBy).
struct ObstacleCells {
  int minX = 0, maxX = 0, minZ = 0, maxZ = 0;  // clamped to the tile's cells, border included
  int minY = 0, maxY = 0;                      // span floors, in cell heights
  bool operator==(const ObstacleCells&) const = default;
};

// A tile cut by obstacles: its grid cell (z * tilesX + x), the cells they marked there (narrowed
// to its floors), its walkable floors and the tile. Two cuts marking the same cells are one tile.
struct NavCut {
  size_t cell = 0;
  std::vector<ObstacleCells> cells;
  std::vector<int> floors;
  NavTile tile;
};

// The tiles of one mesh without any obstacle: what a bake stores and a scene start loads.
// `inputs` is the signature of the surfaces and settings it was built from. `cuts` are the tiles
// the scene's fixed obstacles cut, made by the bake, so no playing frame builds them.
struct NavTileSet {
  uint64_t inputs = 0;
  NavMeshSettings settings;
  NavTileGrid grid;
  std::vector<NavTile> tiles;  // only tiles with walkable area
  std::vector<NavCut> cuts;
};

// What a mesh depends on, folded into one number (FNV-1a over the raw bytes): the walkable
// triangles and the settings that shape the mesh. Obstacles are left out: they are cut per tile.
uint64_t NavInputsSignature(const NavGeometry& surfaces, const NavMeshSettings& settings);
// The same over a run of bytes, continuing from `hash` (the bake file's checksum too).
uint64_t Fnv1a(const void* data, size_t bytes, uint64_t hash = 1469598103934665603ull);

NavTileGrid PlanTiles(const NavGeometry& geometry, const NavMeshSettings& settings);
// The tile's footprint grown by how far an obstacle outside it still cuts into it.
NavBounds TileReach(const NavTileGrid& grid, const NavMeshSettings& settings, int x, int z);
// The cells an obstacle box marks unwalkable in tile (x, z), worked out from the same numbers
// and in the same float steps as Recast's box marking does when the tile is built: obstacles
// that mark the same cells cut the same tile, so a nudge within a cell (a bus settling on its
// springs) needs no rebuild. None when the box marks nothing in the tile.
std::optional<ObstacleCells> CellsCutBy(const NavBounds& box, const NavMeshSettings& settings,
                                        const NavTileGrid& grid, int x, int z);
// Narrows `cells` to the floors it marks among the tile's walkable floors (sorted span heights,
// as BuildTile reports them): two boxes marking the same floors in the same columns cut the same
// tile. False when it marks none, so cuts nothing there.
bool NarrowToFloors(ObstacleCells& cells, const std::vector<int>& floors);
// Voxelises one tile of the geometry, obstacles cut. Empty data without walkable area; false and
// `fault` set when a step fails. `floors`, when given, gets the tile's distinct walkable span
// heights in cell heights, ascending (obstacles do not change them).
bool BuildTile(const NavGeometry& geometry, const NavMeshSettings& settings,
               const NavTileGrid& grid, int x, int z, NavTile& tile, std::string& fault,
               std::vector<int>* floors = nullptr);
// The obstacles that reach into tile (x, z) and mark cells there, each with its cells; narrowed
// to the tile's floors when they are known.
void ObstaclesCutting(const NavTileGrid& grid, const NavMeshSettings& settings, int x, int z,
                      const std::vector<NavBounds>& obstacles, const std::vector<int>* floors,
                      std::vector<NavBounds>& touching, std::vector<ObstacleCells>& cells);
// Builds tile (x, z) of `surfaces` with `touching` cut. When the tile's floors were not known,
// they are learned into `floors` and `cells` narrowed to them.
bool BuildCutTile(NavGeometry& surfaces, const NavMeshSettings& settings, const NavTileGrid& grid,
                  int x, int z, const std::vector<NavBounds>& touching,
                  std::vector<ObstacleCells>& cells, std::optional<std::vector<int>>& floors,
                  NavTile& tile, std::string& fault);
// Every tile of the surfaces, no obstacles cut (they are ignored).
bool BuildTileSet(const NavGeometry& surfaces, const NavMeshSettings& settings, NavTileSet& set,
                  std::string& fault);
// An empty Detour mesh laid out for the grid's tiles.
NavMeshPtr MakeTiledMesh(const NavTileGrid& grid);
// Puts a copy of the tile's data into the mesh, replacing the tile there; false when Detour
// refuses the data (damaged).
bool PlaceTile(dtNavMesh& mesh, int x, int z, const std::vector<unsigned char>& data);

}  // namespace engine
