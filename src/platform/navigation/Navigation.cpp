#include "platform/navigation/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/navigation/CrowdSettings.h"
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
}

bool Navigation::Build(const NavGeometry& geometry) {
  Clear();
  ++generation_;
  dirty_ = false;
  if (geometry.empty()) return false;  // a scene without surfaces: nothing to walk on
  std::string fault;
  mesh_ = BuildNavMesh(geometry, settings_, fault);
  query_.reset(dtAllocNavMeshQuery());
  if (!mesh_ || !query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxQueryNodes)) ||
      !MakeCrowd()) {
    log::Error(fmt::format("navigation: navmesh not built: {}", fault.empty() ? "Detour" : fault));
    Clear();
    return false;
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
  if (dirty_) Build(GatherNavGeometry(world));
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
  query_->findPath(start_ref, end_ref, start_pos, end_pos, &filter, polys, &npolys, kMaxPathPolys);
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
  dtPolyRef start_ref = 0, end_ref = 0;
  float start_pos[3], end_pos[3];
  query_->findNearestPoly(&start.x, extents, &filter, &start_ref, start_pos);
  if (!start_ref) return {};
  // A goal inside a walled-off block may lie far from any road: widen the search for it.
  for (float reach = 1.0f; !end_ref && reach <= 16.0f; reach *= 4.0f) {
    const float wide[3] = {extents[0] * reach, extents[1] * reach, extents[2] * reach};
    query_->findNearestPoly(&end.x, wide, &filter, &end_ref, end_pos);
  }
  if (!end_ref) {
    end_ref = start_ref;
    CopyPoint(end_pos, &end.x);
  }
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  query_->findPath(start_ref, end_ref, start_pos, end_pos, &filter, polys, &npolys, kMaxPathPolys);
  if (npolys == 0) return {};
  if (polys[npolys - 1] != end_ref || end_ref == start_ref) {
    // Detour's partial path ends on the polygon nearest the goal: stop at its nearest point.
    float nearest[3];
    query_->closestPointOnPoly(polys[npolys - 1], &end.x, nearest, nullptr);
    CopyPoint(end_pos, nearest);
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
