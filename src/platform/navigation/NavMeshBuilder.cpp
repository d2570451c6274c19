#include "platform/navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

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

rcConfig MakeConfig(const NavGeometry& geometry, const NavMeshSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;  // cells: drops islands smaller than about 1.2 m square
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * s.cellSize;
  cfg.detailSampleMaxError = s.cellHeight;
  const auto& v = geometry.vertices();
  rcCalcBounds(v.data(), static_cast<int>(v.size() / 3), cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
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
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v.data(), nv, t.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, v.data(), nv, t.data(), areas.data(), nt, *solid,
                            cfg.walkableClimb)) {
    return nullptr;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  return solid;
}

// Obstacles are cut before erosion so the walkable area also keeps the agent radius from them.
RecastPtr<rcCompactHeightfield> Compact(rcContext& ctx, rcHeightfield& solid,
                                        const NavGeometry& geometry, const rcConfig& cfg,
                                        const NavMeshSettings& s) {
  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf))
    return nullptr;
  for (const NavBounds& box : geometry.obstacles()) {
    // Reaching down by a climb's height cuts the floor an obstacle stands on.
    const float bmin[3] = {box.min.x, box.min.y - s.agentMaxClimb, box.min.z};
    const float bmax[3] = {box.max.x, box.max.y, box.max.z};
    rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
  return chf;
}

struct PolyMeshes {
  RecastPtr<rcPolyMesh> mesh;
  RecastPtr<rcPolyMeshDetail> detail;
};

PolyMeshes Polygonise(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& cfg) {
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  PolyMeshes out{RecastPtr<rcPolyMesh>(rcAllocPolyMesh()),
                 RecastPtr<rcPolyMeshDetail>(rcAllocPolyMeshDetail())};
  if (!contours || !out.mesh || !out.detail ||
      !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh) ||
      !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *out.detail)) {
    return {};
  }
  for (int i = 0; i < out.mesh->npolys; ++i) {
    out.mesh->flags[i] = out.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }
  return out;
}

NavMeshPtr ToDetour(const PolyMeshes& polys, const rcConfig& cfg, const NavMeshSettings& s) {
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
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, m.bmin);
  rcVcopy(params.bmax, m.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  return mesh;
}

}  // namespace

void NavMeshFree::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                        std::string& fault) {
  if (geometry.empty()) {
    fault = "no walkable geometry";
    return nullptr;
  }
  rcContext ctx(false);
  const rcConfig cfg = MakeConfig(geometry, settings);
  auto solid = Voxelise(ctx, geometry, cfg);
  auto chf = solid ? Compact(ctx, *solid, geometry, cfg, settings) : nullptr;
  PolyMeshes polys = chf ? Polygonise(ctx, *chf, cfg) : PolyMeshes{};
  if (!polys.mesh || polys.mesh->npolys == 0) {
    fault = "no walkable area after voxelisation";
    return nullptr;
  }
  NavMeshPtr mesh = ToDetour(polys, cfg, settings);
  if (!mesh) fault = "Detour refused the polygon mesh";
  return mesh;
}

}  // namespace engine
