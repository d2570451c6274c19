#include "platform/navigation/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "platform/log/Log.h"
#include "platform/navigation/CrowdSettings.h"
#include "platform/navigation/NavMeshStore.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

void CopyPoint(float* to, const float* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

CrowdTarget ToTarget(unsigned char state) {
  switch (state) {
    case DT_CROWDAGENT_TARGET_VALID:
      return CrowdTarget::Valid;
    case DT_CROWDAGENT_TARGET_FAILED:
      return CrowdTarget::Failed;
    case DT_CROWDAGENT_TARGET_VELOCITY:
      return CrowdTarget::Velocity;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      return CrowdTarget::Pending;
    default:
      return CrowdTarget::None;
  }
}

float RemainingDistance(const dtCrowdAgent& agent, bool& end_in_view) {
  glm::vec3 from = ToVec(agent.npos);
  float distance = 0.0f;
  for (int i = 0; i < agent.ncorners; ++i) {
    const glm::vec3 corner = ToVec(&agent.cornerVerts[i * 3]);
    distance += glm::distance(from, corner);
    from = corner;
  }
  end_in_view =
      agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  if (!end_in_view) distance += glm::distance(from, ToVec(agent.targetPos));
  return distance;
}

// The corners of the string-pulled path through a polygon corridor.
std::vector<glm::vec3> StraightPath(const dtNavMeshQuery& query, const float* start,
                                    const float* end, const dtPolyRef* polys, int count) {
  float corners[kMaxPathPolys * 3];
  int ncorners = 0;
  query.findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &ncorners,
                         kMaxPathPolys);
  std::vector<glm::vec3> path;
  for (int i = 0; i < ncorners; ++i) path.push_back(ToVec(&corners[i * 3]));
  return path;
}

// The polygon corridor from `a` on `from` to `b` on `to`, into `polys`; how many it holds.
// Raycasts during the search let it see across wide polygons (a street's width, a crossing), so
// of two ways round a block it keeps the one that is shorter once pulled straight, not the one
// whose edge midpoints are.
int Corridor(dtNavMeshQuery& query, dtPolyRef from, dtPolyRef to, const float* a, const float* b,
             const dtQueryFilter& filter, dtPolyRef* polys) {
  if (dtStatusFailed(query.initSlicedFindPath(from, to, a, b, &filter, DT_FINDPATH_ANY_ANGLE))) {
    return 0;
  }
  dtStatus status = DT_IN_PROGRESS;
  while (dtStatusInProgress(status)) status = query.updateSlicedFindPath(kMaxQueryNodes, nullptr);
  int count = 0;
  query.finalizeSlicedFindPath(polys, &count, kMaxPathPolys);
  return count;
}

// Tries the polygons round `goal`, nearest first, for one the start reaches. Detour's own
// nearest-polygon search may settle on a polygon far from the goal when it is off the mesh, and
// its partial paths end where the search gave up, not on the side nearest the goal.
bool NearestReachable(dtNavMeshQuery& query, dtPolyRef start_ref, const float* start_pos,
                      const glm::vec3& goal, float height, float* end_pos, dtPolyRef* polys,
                      int& npolys) {
  constexpr int kCandidates = 64;
  constexpr int kTries = 12;
  const dtQueryFilter filter;
  struct Candidate {
    float distance;
    dtPolyRef ref;
    glm::vec3 point;
  };
  // A polygon nearer than `reach` overlaps the box: grow the box until the nearest is inside.
  std::vector<Candidate> candidates;
  for (float reach = 8.0f; reach <= 128.0f; reach *= 4.0f) {
    candidates.clear();
    const float box[3] = {reach, std::max(reach, height), reach};
    dtPolyRef found[kCandidates];
    int count = 0;
    query.queryPolygons(&goal.x, box, &filter, found, &count, kCandidates);
    float nearest_distance = reach + 1.0f;
    for (int i = 0; i < count; ++i) {
      float nearest[3];
      if (dtStatusFailed(query.closestPointOnPoly(found[i], &goal.x, nearest, nullptr))) continue;
      const glm::vec3 point = ToVec(nearest);
      candidates.push_back({glm::distance(point, goal), found[i], point});
      nearest_distance = std::min(nearest_distance, candidates.back().distance);
    }
    if (nearest_distance <= reach) break;
  }
  // Within half a metre, one place is as near as another: take the one nearer the start.
  const glm::vec3 from = ToVec(start_pos);
  const auto key = [&from](const Candidate& c) {
    return std::pair{std::floor(c.distance / 0.5f), glm::distance(c.point, from)};
  };
  std::sort(candidates.begin(), candidates.end(),
            [&key](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
  for (size_t i = 0; i < candidates.size() && i < kTries; ++i) {
    const Candidate& c = candidates[i];
    npolys = Corridor(query, start_ref, c.ref, start_pos, &c.point.x, filter, polys);
    if (npolys > 0 && polys[npolys - 1] == c.ref) {
      CopyPoint(end_pos, &c.point.x);
      return true;
    }
  }
  // None within reach: Detour's partial path toward the goal, to the point nearest it.
  const dtPolyRef end_ref = candidates.empty() ? start_ref : candidates.front().ref;
  const float* to = candidates.empty() ? &goal.x : &candidates.front().point.x;
  npolys = Corridor(query, start_ref, end_ref, start_pos, to, filter, polys);
  if (npolys == 0) return false;
  query.closestPointOnPoly(polys[npolys - 1], &goal.x, end_pos, nullptr);
  return true;
}

// The shown surfaces by top-level object, each by its path when there are few: "341 under
// \"Trail\", Levels/Level 7/Play/Square".
std::string ShownSurfaces(const World& world) {
  std::vector<std::pair<const GameObject*, std::vector<const GameObject*>>> tops;
  for (const NavMeshSurface* surface : world.ComponentsOfType<NavMeshSurface>()) {
    if (!surface->isActiveAndEnabled()) continue;
    const GameObject* top = &surface->gameObject();
    while (top->parent()) top = top->parent();
    auto at =
        std::find_if(tops.begin(), tops.end(), [top](const auto& t) { return t.first == top; });
    if (at == tops.end()) at = tops.insert(tops.end(), {top, {}});
    at->second.push_back(&surface->gameObject());
  }
  std::string text = "the surfaces ";
  for (size_t i = 0; i < tops.size(); ++i) {
    const auto& [top, objects] = tops[i];
    text += i == 0 ? "" : ", ";
    if (objects.size() > 3) {
      text += fmt::format("{} under \"{}\"", objects.size(), top->name());
      continue;
    }
    for (size_t j = 0; j < objects.size(); ++j) text += (j == 0 ? "" : ", ") + objects[j]->Path();
  }
  return text;
}

}  // namespace

void Navigation::CrowdFree::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
void Navigation::QueryFree::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

Navigation::Navigation(NavMeshSettings settings) : settings_(settings) {}

Navigation::~Navigation() { Clear(); }

void Navigation::Clear() {
  // The crowd and the query point into the mesh: they go first.
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  base_.reset();
}

bool Navigation::Build(const NavGeometry& geometry, const World* shown) {
  dirty_ = false;
  NavGeometry surfaces = geometry;
  surfaces.ClearObstacles();
  const bool same_surfaces =
      mesh_ && base_ && base_->inputs == NavInputsSignature(surfaces, settings_);
  if (!same_surfaces) {
    Clear();
    ++generation_;
    if (geometry.empty()) return false;  // a scene without surfaces: nothing to walk on
    if (!MakeMesh(surfaces, shown)) {
      Clear();
      return false;
    }
  }
  if (!CutObstacles(geometry.obstacles())) {
    log::Error("navigation: navmesh not built: Detour refused an obstacle's tile");
    Clear();
    return false;
  }
  return true;
}

// The surfaces' tiles from the store, or built now when the scene start did not prepare them:
// a world put together by hand, or surfaces shown together that no prepared group holds (said
// once in the log, since the mesh then goes into the store for the rest of the scene).
bool Navigation::MakeMesh(const NavGeometry& surfaces, const World* shown) {
  const uint64_t inputs = NavInputsSignature(surfaces, settings_);
  base_ = NavMeshStore::Find(inputs);
  std::string fault;
  if (!base_) {
    const auto start = std::chrono::steady_clock::now();
    auto built = std::make_shared<NavTileSet>();
    if (!BuildTileSet(surfaces, settings_, *built, fault)) {
      log::Error(fmt::format("navigation: navmesh not built: {}", fault));
      return false;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (NavMeshStore::Scene().empty()) {
      log::Debug(
          fmt::format("navigation: built a navmesh no scene start prepared: {} tiles in "
                      "{:.1f} ms",
                      built->tiles.size(), ms));
    } else {
      log::Warn(fmt::format(
          "navigation: a playing frame of scene \"{}\" built a whole navmesh ({} tiles in {:.1f} "
          "ms) for {}: no mesh its scene start prepared has these surfaces with these settings "
          "(cell {} m, agent radius {} m); bake the scene again",
          NavMeshStore::Scene(), built->tiles.size(), ms,
          shown ? ShownSurfaces(*shown)
                : fmt::format("{} triangles", surfaces.triangles().size() / 3),
          settings_.cellSize, settings_.agentRadius));
    }
    base_ = built;
    NavMeshStore::Put(base_);
  }
  mesh_ = MakeTiledMesh(base_->grid);
  query_.reset(dtAllocNavMeshQuery());
  if (!mesh_ || !query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxQueryNodes))) {
    log::Error("navigation: navmesh not built: Detour refused the tile grid");
    return false;
  }
  const NavTileGrid& grid = base_->grid;
  base_tile_.assign(static_cast<size_t>(grid.tilesX * grid.tilesZ), -1);
  cuts_.assign(base_tile_.size(), {});
  floors_.assign(base_tile_.size(), std::nullopt);
  for (size_t cell = 0; cell < floors_.size(); ++cell) {
    if (const std::vector<int>* floors = NavMeshStore::Floors(base_->inputs, cell)) {
      floors_[cell] = *floors;
    }
  }
  for (size_t i = 0; i < base_->tiles.size(); ++i) {
    const NavTile& tile = base_->tiles[i];
    if (!PlaceTile(*mesh_, tile.x, tile.z, tile.data)) {
      log::Error("navigation: navmesh not built: Detour refused a tile");
      return false;
    }
    base_tile_[static_cast<size_t>(tile.z * grid.tilesX + tile.x)] = static_cast<int>(i);
  }
  surfaces_ = surfaces;
  tile_rebuilds_ = 0;
  tile_reuses_ = 0;
  if (!MakeCrowd()) {
    log::Error("navigation: navmesh not built: no crowd");
    return false;
  }
  return true;
}

// Rebuilds each tile whose obstacles now mark other cells; a tile left without any gets its
// baked data back, and one cut the same way before (here, on an earlier play, or by the bake)
// gets that cut back. Once a tile's floors are known, only the floors an obstacle marks count: a
// box nearer or farther above the one floor cuts the same tile.
bool Navigation::CutObstacles(const std::vector<NavBounds>& obstacles) {
  const NavTileGrid& grid = base_->grid;
  std::vector<NavBounds> touching;
  std::vector<ObstacleCells> cells;
  for (int z = 0; z < grid.tilesZ; ++z) {
    for (int x = 0; x < grid.tilesX; ++x) {
      const size_t cell = static_cast<size_t>(z * grid.tilesX + x);
      std::optional<std::vector<int>>& floors = floors_[cell];
      ObstaclesCutting(grid, settings_, x, z, obstacles, floors ? &*floors : nullptr, touching,
                       cells);
      if (cells == cuts_[cell]) continue;
      cuts_[cell] = cells;
      NavTile tile;
      if (cells.empty()) {
        if (base_tile_[cell] >= 0) tile = base_->tiles[static_cast<size_t>(base_tile_[cell])];
      } else if (const NavTile* kept = NavMeshStore::FindCut(base_->inputs, cell, cells)) {
        tile = *kept;
        ++tile_reuses_;
      } else {
        std::string fault;
        if (!BuildCutTile(surfaces_, settings_, grid, x, z, touching, cells, floors, tile, fault)) {
          return false;
        }
        ++tile_rebuilds_;
        cuts_[cell] = cells;
        NavMeshStore::KeepCut(base_->inputs, {cell, cells, *floors, tile});
      }
      if (!PlaceTile(*mesh_, x, z, tile.data)) return false;
    }
  }
  return true;
}

bool Navigation::MakeCrowd() {
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(settings_.maxAgents, settings_.maxAgentRadius, mesh_.get())) {
    return false;
  }
  SetCrowdAvoidance(*crowd_);
  return true;
}

void Navigation::SetSettings(const NavMeshSettings& settings) {
  settings_ = settings;
  dirty_ = true;
}

void Navigation::EnsureBuilt(const World& world) {
  if (dirty_) Build(GatherNavGeometry(world), &world);
}

void Navigation::Update(float dt) {
  if (crowd_ && dt > 0.0f) crowd_->update(dt, nullptr);
}

void Navigation::UpdateForFrame(const Clock& clock) {
  if (clock.frameCount() == stepped_frame_) return;
  stepped_frame_ = clock.frameCount();
  Update(static_cast<float>(clock.deltaTime()));
}

std::vector<glm::vec3> Navigation::FindPath(const glm::vec3& start, const glm::vec3& end) const {
  if (!query_) return {};
  const dtQueryFilter filter;
  const float extents[3] = {2.0f, 4.0f, 2.0f};
  dtPolyRef start_ref = 0, end_ref = 0;
  float start_pos[3], end_pos[3];
  query_->findNearestPoly(&start.x, extents, &filter, &start_ref, start_pos);
  query_->findNearestPoly(&end.x, extents, &filter, &end_ref, end_pos);
  if (!start_ref || !end_ref) return {};
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  npolys = Corridor(*query_, start_ref, end_ref, start_pos, end_pos, filter, polys);
  // A partial path ends short of the goal: treat it as no path.
  if (npolys == 0 || polys[npolys - 1] != end_ref) return {};
  return StraightPath(*query_, start_pos, end_pos, polys, npolys);
}

std::vector<glm::vec3> Navigation::FindPathToward(const glm::vec3& start, const glm::vec3& end,
                                                  float search_radius) const {
  if (!query_) return {};
  const dtQueryFilter filter;
  // Vehicles ride their origin above the road: reach at least an agent's height down.
  const float extents[3] = {search_radius, std::max(search_radius, settings_.agentHeight),
                            search_radius};
  dtPolyRef start_ref = 0;
  float start_pos[3], end_pos[3];
  query_->findNearestPoly(&start.x, extents, &filter, &start_ref, start_pos);
  if (!start_ref) return {};
  // The goal's polygon when the start reaches it; else (a goal off the mesh, inside a walled-off
  // block, or one nothing connects) the reachable point nearest it.
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  if (!NearestReachable(*query_, start_ref, start_pos, end, extents[1], end_pos, polys, npolys)) {
    return {};
  }
  return StraightPath(*query_, start_pos, end_pos, polys, npolys);
}

std::optional<glm::vec3> Navigation::SamplePosition(const glm::vec3& position,
                                                    float max_distance) const {
  if (!query_) return std::nullopt;
  const dtQueryFilter filter;
  const float extents[3] = {max_distance, max_distance, max_distance};
  dtPolyRef ref = 0;
  float nearest[3];
  query_->findNearestPoly(&position.x, extents, &filter, &ref, nearest);
  if (!ref || glm::distance(position, ToVec(nearest)) > max_distance) return std::nullopt;
  return ToVec(nearest);
}

int Navigation::AddAgent(const glm::vec3& position, const CrowdAgentParams& params) {
  const auto start = SamplePosition(position, settings_.agentHeight);
  if (!crowd_ || !start) return -1;
  const dtCrowdAgentParams detour = ToDetourAgent(params);
  return crowd_->addAgent(&start->x, &detour);
}

bool Navigation::ValidHandle(int handle) const {
  return crowd_ && handle >= 0 && handle < crowd_->getAgentCount() &&
         crowd_->getAgent(handle)->active;
}

void Navigation::RemoveAgent(int handle) {
  if (ValidHandle(handle)) crowd_->removeAgent(handle);
}

void Navigation::SetAgentParams(int handle, const CrowdAgentParams& params) {
  if (!ValidHandle(handle)) return;
  const dtCrowdAgentParams detour = ToDetourAgent(params);
  crowd_->updateAgentParameters(handle, &detour);
}

bool Navigation::SetAgentTarget(int handle, const glm::vec3& target) {
  if (!ValidHandle(handle)) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  query_->findNearestPoly(&target.x, crowd_->getQueryHalfExtents(), crowd_->getFilter(0), &ref,
                          nearest);
  return ref && crowd_->requestMoveTarget(handle, ref, nearest);
}

void Navigation::StopAgent(int handle) {
  const float still[3] = {0.0f, 0.0f, 0.0f};
  if (ValidHandle(handle)) crowd_->requestMoveVelocity(handle, still);
}

CrowdAgentState Navigation::AgentState(int handle) const {
  CrowdAgentState state;
  if (!ValidHandle(handle)) return state;
  const dtCrowdAgent& agent = *crowd_->getAgent(handle);
  state.position = ToVec(agent.npos);
  state.velocity = ToVec(agent.vel);
  state.target = ToTarget(agent.targetState);
  if (state.target == CrowdTarget::Valid) {
    state.remaining_distance = RemainingDistance(agent, state.end_in_view);
  }
  return state;
}

int Navigation::ActiveAgentCount() const {
  int count = 0;
  for (int i = 0; crowd_ && i < crowd_->getAgentCount(); ++i) count += crowd_->getAgent(i)->active;
  return count;
}

}  // namespace engine
