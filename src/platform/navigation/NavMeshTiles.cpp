/*
 * Turns walkable triangles into Detour tile data, one square tile at a time, and places that data
 * in a tiled mesh. BuildTile runs the chain: Voxelise makes solid spans, Compact marks obstacles
 * and erodes, Polygonise traces the regions into polygons, ToDetour packs them. TileConfig gives
 * both the build and CellsCutBy their bounds and cell counts, so the cells predicted for an
 * obstacle agree with those the build marks. PlanTiles comes first, since the tile functions need
 * its grid. No state is kept between calls.
 */
#include "platform/navigation/NavMeshTiles.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Recast objects must go back through their own free functions; with this deleter each early
// return in the build steps releases them.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

constexpr unsigned short kWalkableFlag = 1;  // the default query filter needs a non-zero flag
constexpr int kTileCells = 64;               // cells along a tile's side
constexpr int kPolyRefBits = 22;             // Detour's 32-bit refs: tile and polygon bits share 22
constexpr int kBorderSlack = 3;              // cells past the agent radius every tile also reads

int WalkableRadiusCells(const NavMeshSettings& s) {
  // Rounded up so the eroded margin is never narrower than the radius: 0.5 m over 0.15 m cells is
  // 3.33, so 4 cells.
  return static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
}

int BorderCells(const NavMeshSettings& s) { return WalkableRadiusCells(s) + kBorderSlack; }

bool Overlaps(const NavBounds& a, const NavBounds& b) {
  // Height is ignored, and boxes that only touch count as overlapping.
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// The smallest number of bits whose power of two reaches `value`: 1 gives 0, 6 gives 3, 8 gives 3.
int Log2Ceil(unsigned value) {
  int bits = 0;
  while ((1u << bits) < value) ++bits;
  return bits;
}

rcConfig TileConfig(const NavMeshSettings& s, const NavTileGrid& grid, int x, int z) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Headroom rounds up and climb rounds down, so voxel rounding never admits a lower ceiling or a
  // higher step than the settings allow. The defaults give 20 and 4 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = WalkableRadiusCells(s);
  cfg.maxEdgeLen = 0;  // the tile bounds every edge; splitting further only multiplies polygons
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;  // cells: drops islands smaller than about 1.2 m square
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * s.cellSize;
  cfg.detailSampleMaxError = s.cellHeight;
  // The grid's own tile size: a baked grid keeps the one it was made with.
  cfg.tileSize = static_cast<int>(std::lround(grid.tileSize / s.cellSize));
  cfg.borderSize = BorderCells(s);
  // The border is read on both sides: 64 cells plus twice 7 makes 78 with the default settings.
  // The bounds below grow by the same 7 cells, 1.05 m, so cell counts and metres agree.
  cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
  const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = grid.origin[0] + static_cast<float>(x) * grid.tileSize - pad;
  cfg.bmin[1] = grid.origin[1];
  cfg.bmin[2] = grid.origin[2] + static_cast<float>(z) * grid.tileSize - pad;
  cfg.bmax[0] = grid.origin[0] + static_cast<float>(x + 1) * grid.tileSize + pad;
  cfg.bmax[1] = grid.top;
  cfg.bmax[2] = grid.origin[2] + static_cast<float>(z + 1) * grid.tileSize + pad;
  return cfg;
}

RecastPtr<rcHeightfield> Voxelise(rcContext& ctx, const NavGeometry& geometry,
                                  const rcConfig& cfg) {
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return nullptr;
  }
  const auto& v = geometry.vertices();
  const auto& t = geometry.triangles();
  const int nv = static_cast<int>(v.size() / 3), nt = static_cast<int>(t.size() / 3);
  // Starts as all unwalkable because rcMarkWalkableTriangles only sets the triangles that are flat
  // enough. Steep ones are still rasterised and so block the way as solid spans.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v.data(), nv, t.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, v.data(), nv, t.data(), areas.data(), nt, *solid,
                            cfg.walkableClimb)) {
    return nullptr;
  }
  // This filter makes spans walkable while the next two take walkability away, so it runs first;
  // run later, it could give back ledges they had removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  return solid;
}

// The box an obstacle marks: reaching down by a climb's height cuts the floor it stands on.
NavBounds MarkedBox(const NavBounds& box, const NavMeshSettings& s) {
  return {{box.min.x, box.min.y - s.agentMaxClimb, box.min.z}, box.max};
}

// Obstacles are cut before erosion so the walkable area also keeps the agent radius from them.
RecastPtr<rcCompactHeightfield> Compact(rcContext& ctx, rcHeightfield& solid,
                                        const NavGeometry& geometry, const rcConfig& cfg,
                                        const NavMeshSettings& s) {
  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf))
    return nullptr;
  const NavBounds reach{{cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]},
                        {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]}};
  for (const NavBounds& box : geometry.obstacles()) {
    if (!Overlaps(box, reach)) continue;
    const NavBounds marked = MarkedBox(box, s);
    // Changes only the area of the spans and removes none, which is why BuildTile reports the same
    // floors with or without obstacles.
    rcMarkBoxArea(&ctx, &marked.min.x, &marked.max.x, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  // rcBuildRegions grows its regions from this distance field, so it has to be built after erosion
  // and before the regions.
  if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return nullptr;
  }
  return chf;
}

// How Polygonise reports to BuildTile: a null `mesh` means a step failed, a mesh with no polygons
// means the tile has nothing walkable.
struct PolyMeshes {
  RecastPtr<rcPolyMesh> mesh;
  RecastPtr<rcPolyMeshDetail> detail;
};

PolyMeshes Polygonise(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& cfg) {
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  PolyMeshes out{RecastPtr<rcPolyMesh>(rcAllocPolyMesh()),
                 RecastPtr<rcPolyMeshDetail>(rcAllocPolyMeshDetail())};
  if (!contours || !out.mesh || !out.detail ||
      !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return {};
  }
  if (contours->nconts == 0) return out;  // nothing walkable in this tile
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh) ||
      !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *out.detail)) {
    return {};
  }
  // rcBuildPolyMesh leaves the flags at zero, and a polygon without flags would be passed over by
  // queries.
  for (int i = 0; i < out.mesh->npolys; ++i) {
    out.mesh->flags[i] = out.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }
  return out;
}

bool ToDetour(const PolyMeshes& polys, const rcConfig& cfg, const NavMeshSettings& s, int x, int z,
              std::vector<unsigned char>& out) {
  const rcPolyMesh& m = *polys.mesh;
  const rcPolyMeshDetail& d = *polys.detail;
  dtNavMeshCreateParams params{};
  params.verts = m.verts;
  params.vertCount = m.nverts;
  params.polys = m.polys;
  params.polyAreas = m.areas;
  params.polyFlags = m.flags;
  params.polyCount = m.npolys;
  params.nvp = m.nvp;
  params.detailMeshes = d.meshes;
  params.detailVerts = d.verts;
  params.detailVertsCount = d.nverts;
  params.detailTris = d.tris;
  params.detailTriCount = d.ntris;
  // These three are in metres, unlike the fields of the same names in rcConfig, which count cells.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = x;
  // Detour calls the second horizontal tile axis y; here it is the grid's z.
  params.tileY = z;
  params.tileLayer = 0;
  // The mesh's own bounds, not the config's: Recast has already taken the border off them, so they
  // start at the tile's corner.
  rcVcopy(params.bmin, m.bmin);
  rcVcopy(params.bmax, m.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return false;
  // Copied out so that the buffer Detour allocated can go back through dtFree and callers hold a
  // plain vector.
  out.assign(data, data + size);
  dtFree(data);
  return true;
}

}  // namespace

uint64_t Fnv1a(const void* data, size_t bytes, uint64_t hash) {
  const auto* p = static_cast<const unsigned char*>(data);
  // The product wraps at 64 bits by design. Raw bytes are hashed, so the order of the data counts,
  // and an empty run returns `hash` unchanged.
  for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

// Chains three runs, each starting from the hash of the one before, so their order is part of the
// result. The crowd limits in the settings are left out, as they do not shape tiles. A setting
// that begins to affect the build must be added here, or the store would hand back tiles made with
// another value.
uint64_t NavInputsSignature(const NavGeometry& surfaces, const NavMeshSettings& s) {
  uint64_t hash = Fnv1a(surfaces.vertices().data(), surfaces.vertices().size() * sizeof(float));
  hash = Fnv1a(surfaces.triangles().data(), surfaces.triangles().size() * sizeof(int), hash);
  // The tile size is in too: a mesh cut another way is another mesh.
  const float settings[] = {s.cellSize,      s.cellHeight,    s.agentRadius,    s.agentHeight,
                            s.agentMaxClimb, s.agentMaxSlope, float{kTileCells}};
  return Fnv1a(settings, sizeof(settings), hash);
}

NavTileGrid PlanTiles(const NavGeometry& geometry, const NavMeshSettings& settings) {
  NavTileGrid grid;
  const auto& v = geometry.vertices();
  // Leaves a grid of no tiles, for which BuildTileSet reports a fault.
  if (v.empty()) return grid;
  float bmin[3], bmax[3];
  rcCalcBounds(v.data(), static_cast<int>(v.size() / 3), bmin, bmax);
  std::copy(bmin, bmin + 3, grid.origin);
  grid.top = bmax[1];
  grid.tileSize = static_cast<float>(kTileCells) * settings.cellSize;
  // Rounded up so the last tile may hang over the edge: with 9.6 m tiles, 20 m of ground needs 3.
  // At least one tile is kept for geometry with no extent along an axis.
  grid.tilesX = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / grid.tileSize)));
  grid.tilesZ = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / grid.tileSize)));
  return grid;
}

NavBounds TileReach(const NavTileGrid& grid, const NavMeshSettings& settings, int x, int z) {
  const rcConfig cfg = TileConfig(settings, grid, x, z);
  return {{cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]}, {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]}};
}

std::optional<ObstacleCells> CellsCutBy(const NavBounds& box, const NavMeshSettings& settings,
                                        const NavTileGrid& grid, int x, int z) {
  const rcConfig cfg = TileConfig(settings, grid, x, z);
  const NavBounds m = MarkedBox(box, settings);
  // As rcMarkBoxArea: offsets from the tile's corner over the cell size, truncated.
  const auto cell = [](float at, float corner, float size) {
    // The cast truncates toward zero, not down: a box ending 0.1 m before the corner gives -0.67
    // with 0.15 m cells, so cell 0, and still marks the first column. Rounding down would disagree
    // with the build.
    return static_cast<int>((at - corner) / size);
  };
  ObstacleCells c{cell(m.min.x, cfg.bmin[0], cfg.cs), cell(m.max.x, cfg.bmin[0], cfg.cs),
                  cell(m.min.z, cfg.bmin[2], cfg.cs), cell(m.max.z, cfg.bmin[2], cfg.cs),
                  cell(m.min.y, cfg.bmin[1], cfg.ch), cell(m.max.y, cfg.bmin[1], cfg.ch)};
  // Tested before clamping, which would otherwise pull a box outside the tile onto its edge cells.
  // Heights are not clamped; NarrowToFloors deals with them.
  if (c.maxX < 0 || c.minX >= cfg.width || c.maxZ < 0 || c.minZ >= cfg.height) return std::nullopt;
  c.minX = std::max(c.minX, 0);
  c.maxX = std::min(c.maxX, cfg.width - 1);
  c.minZ = std::max(c.minZ, 0);
  c.maxZ = std::min(c.maxZ, cfg.height - 1);
  return c;
}

bool NarrowToFloors(ObstacleCells& cells, const std::vector<int>& floors) {
  // With floors 10 and 40, a box marking 6 to 30 narrows to 10 to 10. One marking 12 to 30 finds
  // both iterators at 40, so it marks nothing and `cells` is left as it was.
  const auto low = std::lower_bound(floors.begin(), floors.end(), cells.minY);
  const auto high = std::upper_bound(floors.begin(), floors.end(), cells.maxY);
  if (low >= high) return false;
  cells.minY = *low;
  cells.maxY = *(high - 1);
  return true;
}

bool BuildTile(const NavGeometry& geometry, const NavMeshSettings& settings,
               const NavTileGrid& grid, int x, int z, NavTile& tile, std::string& fault,
               std::vector<int>* floors) {
  tile.x = x;
  tile.z = z;
  // Cleared first, so a tile reused by the caller holds no old data if a step fails.
  tile.data.clear();
  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  const rcConfig cfg = TileConfig(settings, grid, x, z);
  auto solid = Voxelise(ctx, geometry, cfg);
  auto chf = solid ? Compact(ctx, *solid, geometry, cfg, settings) : nullptr;
  if (chf && floors) {
    floors->clear();
    // The compact heightfield holds only spans that were walkable before obstacles and erosion.
    // Many columns share a height, so sorting and removing repeats leaves the ascending list
    // NarrowToFloors searches.
    for (int i = 0; i < chf->spanCount; ++i) floors->push_back(chf->spans[i].y);
    std::sort(floors->begin(), floors->end());
    floors->erase(std::unique(floors->begin(), floors->end()), floors->end());
  }
  PolyMeshes polys = chf ? Polygonise(ctx, *chf, cfg) : PolyMeshes{};
  if (!polys.mesh) {
    fault = "Recast failed on a tile";
    return false;
  }
  // An empty tile is a success and has to return here, because Detour refuses to pack a tile
  // without polygons.
  if (polys.mesh->npolys == 0) return true;
  if (!ToDetour(polys, cfg, settings, x, z, tile.data)) {
    fault = "Detour refused a tile's polygons";
    return false;
  }
  return true;
}

// Fills two parallel lists: `cells[i]` is what `touching[i]` marks. Both follow the order of
// `obstacles`, which matters because cuts are compared list against list, element by element.
void ObstaclesCutting(const NavTileGrid& grid, const NavMeshSettings& settings, int x, int z,
                      const std::vector<NavBounds>& obstacles, const std::vector<int>* floors,
                      std::vector<NavBounds>& touching, std::vector<ObstacleCells>& cells) {
  touching.clear();
  cells.clear();
  const NavBounds reach = TileReach(grid, settings, x, z);
  for (const NavBounds& box : obstacles) {
    if (box.min.x > reach.max.x || reach.min.x > box.max.x || box.min.z > reach.max.z ||
        reach.min.z > box.max.z) {
      continue;
    }
    auto marked = CellsCutBy(box, settings, grid, x, z);
    // With known floors, a box that passes wholly above or below them is dropped here and causes
    // no rebuild.
    if (!marked || (floors && !NarrowToFloors(*marked, *floors))) continue;
    touching.push_back(box);
    cells.push_back(*marked);
  }
}

bool BuildCutTile(NavGeometry& surfaces, const NavMeshSettings& settings, const NavTileGrid& grid,
                  int x, int z, const std::vector<NavBounds>& touching,
                  std::vector<ObstacleCells>& cells, std::optional<std::vector<int>>& floors,
                  NavTile& tile, std::string& fault) {
  surfaces.SetObstacles(touching);
  std::vector<int> built_floors;
  if (!BuildTile(surfaces, settings, grid, x, z, tile, fault, &built_floors)) return false;
  if (!floors) {  // first built: from now on cuts are told apart by the floors they mark
    // ObstaclesCutting will narrow to these floors from the next call on, so the cells of this
    // first cut must be narrowed too, or the same obstacles would then seem to mark other cells.
    // The list may end up empty, and it no longer pairs with `touching`.
    std::erase_if(cells,
                  [&built_floors](ObstacleCells& c) { return !NarrowToFloors(c, built_floors); });
    floors = std::move(built_floors);
  }
  return true;
}

bool BuildTileSet(const NavGeometry& surfaces, const NavMeshSettings& settings, NavTileSet& set,
                  std::string& fault) {
  NavGeometry bare = surfaces;  // the same walkable triangles, no obstacles
  bare.ClearObstacles();
  set = {};
  // The key the set is stored and looked up under, so it has to come from the same function that
  // callers use.
  set.inputs = NavInputsSignature(bare, settings);
  set.settings = settings;
  set.grid = PlanTiles(bare, settings);
  for (int z = 0; z < set.grid.tilesZ; ++z) {
    for (int x = 0; x < set.grid.tilesX; ++x) {
      NavTile tile;
      if (!BuildTile(bare, settings, set.grid, x, z, tile, fault)) return false;
      // Tiles without walkable area are skipped, so an index into `set.tiles` is not a grid cell;
      // each tile carries its own x and z.
      if (!tile.data.empty()) set.tiles.push_back(std::move(tile));
    }
  }
  if (set.tiles.empty()) fault = "no walkable area after voxelisation";
  return !set.tiles.empty();
}

// Splits the 22 bits between tile and polygon numbers: 3 by 2 tiles need 3 bits, giving room for 8
// tiles and leaving 19 bits, or 524288 polygons a tile. Null when the grid needs more than 14 tile
// bits, that is, over 16384 tiles.
NavMeshPtr MakeTiledMesh(const NavTileGrid& grid) {
  dtNavMeshParams params{};
  std::copy(grid.origin, grid.origin + 3, params.orig);
  params.tileWidth = params.tileHeight = grid.tileSize;
  const int tile_bits =
      std::max(1, Log2Ceil(static_cast<unsigned>(std::max(1, grid.tilesX * grid.tilesZ))));
  if (tile_bits > kPolyRefBits - 8) return nullptr;  // leaves too few bits for polygons
  params.maxTiles = 1 << tile_bits;
  params.maxPolys = 1 << (kPolyRefBits - tile_bits);
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) return nullptr;
  return mesh;
}

bool PlaceTile(dtNavMesh& mesh, int x, int z, const std::vector<unsigned char>& data) {
  // Detour refuses a tile where one already stands, so the old one goes first. The mesh owns that
  // tile's data and frees it.
  if (const dtTileRef old = mesh.getTileRefAt(x, z, 0)) mesh.removeTile(old, nullptr, nullptr);
  // With nothing to add, the place simply stays a hole in the mesh.
  if (data.empty()) return true;
  // The mesh keeps this buffer, writes its links into it and later frees it with dtFree, so it
  // must be a separate copy from dtAlloc.
  auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
  if (!copy) return false;
  std::memcpy(copy, data.data(), data.size());
  if (dtStatusFailed(
          mesh.addTile(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
    // A refused buffer is still ours to free. The old tile is already gone by now.
    dtFree(copy);
    return false;
  }
  return true;
}

}  // namespace engine
