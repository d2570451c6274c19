#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/CrowdAgentData.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshTiles.h"

class dtCrowd;
class dtNavMeshQuery;

namespace engine {

class Clock;
class World;

// The navigation service: one tiled navmesh of the scene's walkable surfaces with its obstacles
// cut, path queries on it, and the crowd that moves every agent. The surfaces' tiles come from
// the NavMeshStore (baked, or built at scene start) when it has them; obstacles that come, go or
// move rebuild only the tiles they touch, and the crowd keeps going. New surfaces or settings make
// a new mesh and a new, empty crowd; agents notice the new generation and join again.
class Navigation {
 public:
  explicit Navigation(NavMeshSettings settings = {});
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  const NavMeshSettings& settings() const { return settings_; }
  // Settings for the next build (a scene's NavMeshConfig); the mesh rebuilds on the next
  // EnsureBuilt.
  void SetSettings(const NavMeshSettings& settings);

  // Brings the mesh in line with the geometry: over the same surfaces only the tiles whose
  // obstacles changed are rebuilt; other surfaces make a new mesh (from the store, else built
  // now) and a fresh crowd. On a fault (logged) there is no mesh. `shown` names the surfaces
  // in the log line of a whole mesh built after a scene start prepared its meshes.
  bool Build(const NavGeometry& geometry, const World* shown = nullptr);
  // Surfaces and obstacles changed: the next EnsureBuilt catches up.
  void MarkDirty() { dirty_ = true; }
  // Rebuilds from the world's active surfaces and obstacles if they changed since the last build.
  void EnsureBuilt(const World& world);
  bool HasNavMesh() const { return mesh_ != nullptr; }
  // Counts new meshes; crowd handles from an older generation are gone.
  uint64_t generation() const { return generation_; }
  // Tiles rebuilt for obstacles since the mesh was made (whole-mesh builds do not count).
  int tileRebuilds() const { return tile_rebuilds_; }
  // Obstacle tiles placed again from an earlier cut of the same obstacles, without a build.
  int tileReuses() const { return tile_reuses_; }

  // Steps the crowd by `dt` game seconds.
  void Update(float dt);
  // Steps the crowd once per frame of `clock`, however many agents ask.
  void UpdateForFrame(const Clock& clock);

  // The path's corner points from the mesh point nearest `start` to the one nearest `end`;
  // empty when either is off the mesh or nothing connects them.
  std::vector<glm::vec3> FindPath(const glm::vec3& start, const glm::vec3& end) const;
  // Like FindPath, but finds the start and end polygons up to `search_radius` metres away (a
  // vehicle standing in its own obstacle's cut) and, when nothing connects them, ends at the
  // reachable point nearest `end`. Empty only without a mesh or a polygon near `start`.
  std::vector<glm::vec3> FindPathToward(const glm::vec3& start, const glm::vec3& end,
                                        float search_radius) const;
  // The mesh point nearest `position` within `max_distance` metres.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& position, float max_distance) const;

  // Crowd agents, by handle; -1 when off the mesh, or without a mesh or room.
  int AddAgent(const glm::vec3& position, const CrowdAgentParams& params);
  void RemoveAgent(int handle);
  void SetAgentParams(int handle, const CrowdAgentParams& params);
  // Heads for the mesh point nearest `target`; false when there is none near.
  bool SetAgentTarget(int handle, const glm::vec3& target);
  // Brakes to a standstill and keeps still.
  void StopAgent(int handle);
  CrowdAgentState AgentState(int handle) const;
  int ActiveAgentCount() const;

 private:
  struct CrowdFree {
    void operator()(dtCrowd* crowd) const;
  };
  struct QueryFree {
    void operator()(dtNavMeshQuery* query) const;
  };
  void Clear();
  bool MakeMesh(const NavGeometry& surfaces, const World* shown);
  bool CutObstacles(const std::vector<NavBounds>& obstacles);
  bool MakeCrowd();
  bool ValidHandle(int handle) const;

  NavMeshSettings settings_;
  NavMeshPtr mesh_;
  std::shared_ptr<const NavTileSet> base_;        // the surfaces' tiles without obstacles
  NavGeometry surfaces_;                          // what obstacle tiles are rebuilt from
  std::vector<int> base_tile_;                    // per grid cell: its tile in base_, or -1
  std::vector<std::vector<ObstacleCells>> cuts_;  // per grid cell: the cells cut in it
  // Per grid cell: its walkable floors (span heights), known once the tile has been built.
  std::vector<std::optional<std::vector<int>>> floors_;
  int tile_rebuilds_ = 0;
  int tile_reuses_ = 0;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
  std::unique_ptr<dtCrowd, CrowdFree> crowd_;
  uint64_t generation_ = 0;
  int64_t stepped_frame_ = -1;
  bool dirty_ = true;
};

}  // namespace engine
