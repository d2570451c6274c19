// Navigation of a city-sized map: 50 agents walking back and forth across a 200 x 200 m street
// grid of 100 buildings. One frame through the engine layer (World::Frame with NavMeshSurface,
// NavMeshObstacle, NavMeshAgent and WaypointMover components) is timed next to a bare dtCrowd of
// the same agents on the same navmesh, stepped with the same parameters toward the same targets.
// "ratio" is engine time over bare time; "drift_m" (0 when both crowds walked the same way) and
// "walking" (agents at half speed or more at the end) check that the work compared was alike.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/SystemDevice.h"
#include "platform/navigation/CrowdSettings.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/WaypointMover.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace {

using WallClock = std::chrono::steady_clock;

constexpr int kAgents = 50;
constexpr float kMapSize = 200.0f;    // m, square, centred on the origin
constexpr int kBlocks = 10;           // buildings per row and per column
constexpr float kBlockPitch = 20.0f;  // m from one building's centre to the next
constexpr float kBuilding = 14.0f;    // m square: leaves 6 m streets
constexpr float kBuildingHeight = 12.0f;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kTurnBack = 1.5f;   // m, flat: an agent this near its end heads for the other
constexpr int kWarmUpFrames = 120;  // the first paths are found over several crowd steps
constexpr int kFrames = 6000;       // 100 s of game: every agent crosses the map and turns back

float BuildingCentre(int i) { return -kMapSize / 2 + kBlockPitch * (static_cast<float>(i) + 0.5f); }
float Street(int i) { return BuildingCentre(i) + kBlockPitch / 2; }  // i in [0, kBlocks - 1)

// Agent i walks between its two ends, half of them west-east, half south-north, each to
// another street than it started in so that its path turns.
struct Route {
  glm::vec3 from;
  glm::vec3 to;
};

Route RouteOf(int i) {
  const int street = (i / 2) % (kBlocks - 1);
  const int other = (street + 3) % (kBlocks - 1);
  const float edge = kMapSize / 2 - 2.0f - 2.0f * static_cast<float>(i / (2 * (kBlocks - 1)));
  if (i % 2 == 0) return {{-edge, 0, Street(street)}, {edge, 0, Street(other)}};
  return {{Street(street), 0, -edge}, {Street(other), 0, edge}};
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2{a.x - b.x, a.z - b.z});
}

struct EngineCity {
  engine::Navigation nav;  // outlives the world and its agents
  engine::Clock clock;
  engine::MemoryPreferenceStore prefs;
  engine::SystemDevice device{engine::DeviceOverrides{2048, "Bench", true, false}};
  engine::World world{
      engine::Services{.clock = &clock, .prefs = &prefs, .device = &device, .navigation = &nav}};
  std::vector<engine::NavMeshAgent*> agents;

  EngineCity() {
    engine::GameObject& ground = world.CreateObject("Ground");
    ground.AddComponent<engine::NavMeshSurface>().size = {kMapSize, 1.0f, kMapSize};
    for (int x = 0; x < kBlocks; ++x) {
      for (int z = 0; z < kBlocks; ++z) {
        engine::GameObject& building = world.CreateObject("Building");
        building.transform().SetLocalPosition({BuildingCentre(x), 0, BuildingCentre(z)});
        auto& obstacle = building.AddComponent<engine::NavMeshObstacle>();
        obstacle.size = {kBuilding, kBuildingHeight, kBuilding};
        obstacle.center = {0, kBuildingHeight / 2, 0};
      }
    }
    for (int i = 0; i < kAgents; ++i) {
      const Route route = RouteOf(i);
      engine::GameObject& walker = world.CreateObject("Walker" + std::to_string(i));
      walker.transform().SetLocalPosition(route.from);
      // The mover goes first: a turn back it decides reaches the crowd in the same frame.
      auto& mover = walker.AddComponent<engine::WaypointMover>();
      mover.points = {route.to, route.from};
      mover.arrivalDistance = kTurnBack;
      agents.push_back(&walker.AddComponent<engine::NavMeshAgent>());
    }
  }

  void Frame() { world.Frame(kFrame, kFrame); }
};

dtCrowdAgentParams AgentParams() {
  const engine::NavMeshAgent defaults;
  return engine::ToDetourAgent(
      {defaults.radius, defaults.height, defaults.speed, defaults.acceleration});
}

// The same agents straight on Detour, with only the turning back a game would have to do.
struct BareCity {
  engine::NavMeshSettings settings;
  engine::NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, decltype(&dtFreeNavMeshQuery)> query{dtAllocNavMeshQuery(),
                                                                       &dtFreeNavMeshQuery};
  std::unique_ptr<dtCrowd, decltype(&dtFreeCrowd)> crowd{dtAllocCrowd(), &dtFreeCrowd};
  std::vector<Route> routes;
  std::vector<bool> homeward;  // heading for `from`
  int turn_backs = 0;

  explicit BareCity(const engine::NavGeometry& geometry) {
    std::string fault;
    mesh = engine::BuildNavMesh(geometry, settings, fault);
    query->init(mesh.get(), 2048);
    crowd->init(settings.maxAgents, settings.maxAgentRadius, mesh.get());
    engine::SetCrowdAvoidance(*crowd);
    const dtCrowdAgentParams params = AgentParams();
    for (int i = 0; i < kAgents; ++i) {
      routes.push_back(RouteOf(i));
      homeward.push_back(false);
      const dtQueryFilter filter;
      const float extents[3] = {settings.agentHeight, settings.agentHeight, settings.agentHeight};
      dtPolyRef ref = 0;
      float start[3];
      query->findNearestPoly(&routes[i].from.x, extents, &filter, &ref, start);
      crowd->addAgent(start, &params);
      Target(i);
    }
  }

  const glm::vec3& Goal(int i) const { return homeward[i] ? routes[i].from : routes[i].to; }

  void Target(int i) {
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&Goal(i).x, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref,
                           nearest);
    crowd->requestMoveTarget(i, ref, nearest);
  }

  glm::vec3 Position(int i) const {
    const float* p = crowd->getAgent(i)->npos;
    return {p[0], p[1], p[2]};
  }

  void Frame() {
    crowd->update(static_cast<float>(kFrame), nullptr);
    for (int i = 0; i < kAgents; ++i) {
      if (FlatDistance(Position(i), Goal(i)) > kTurnBack) continue;
      homeward[i] = !homeward[i];
      ++turn_backs;
      Target(i);
    }
  }
};

double Seconds(WallClock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Cities {
  EngineCity engine;
  std::unique_ptr<BareCity> bare;

  Cities() {
    engine.Frame();  // builds the mesh and joins the agents
    bare = std::make_unique<BareCity>(engine::GatherNavGeometry(engine.world));
    bare->Frame();
    for (int i = 1; i < kWarmUpFrames; ++i) Frame();
  }
  void Frame() {
    engine.Frame();
    bare->Frame();
  }
  // Agents walking at least half their top speed: a jammed crowd would be cheap to step.
  int Walking() const {
    int walking = 0;
    for (const engine::NavMeshAgent* agent : engine.agents) {
      walking += glm::length(agent->velocity) > agent->speed / 2;
    }
    return walking;
  }
  float Drift() const {
    float drift = 0.0f;
    for (int i = 0; i < kAgents; ++i) {
      drift = std::max(drift,
                       glm::distance(engine.agents[i]->transform().position(), bare->Position(i)));
    }
    return drift;
  }
};

void BM_NavMeshBuild(benchmark::State& state) {
  EngineCity city;
  const engine::NavGeometry geometry = engine::GatherNavGeometry(city.world);
  int polys = 0;
  for (auto _ : state) {
    std::string fault;
    engine::NavMeshPtr mesh = engine::BuildNavMesh(geometry, city.nav.settings(), fault);
    const dtNavMesh& built = *mesh;
    polys = built.getTile(0)->header->polyCount;
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polys"] = polys;
}
BENCHMARK(BM_NavMeshBuild)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EngineCrowdFrame(benchmark::State& state) {
  Cities cities;
  for (auto _ : state) cities.engine.Frame();
}
BENCHMARK(BM_EngineCrowdFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_BareCrowdFrame(benchmark::State& state) {
  Cities cities;
  for (auto _ : state) cities.bare->Frame();
}
BENCHMARK(BM_BareCrowdFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

template <class City>
double TimedFrame(City& city) {
  const auto start = WallClock::now();
  city.Frame();
  return Seconds(WallClock::now() - start);
}

// Both crowds in step, frame by frame, so that each frame costs the same work on both sides.
// They take turns going first: the second finds Detour's code already in the caches.
void BM_EngineOverBare(benchmark::State& state) {
  Cities cities;
  double engine_total = 0;
  double bare_total = 0;
  bool engine_first = true;
  for (auto _ : state) {
    double engine_time = 0;
    if (engine_first) {
      engine_time = TimedFrame(cities.engine);
      bare_total += TimedFrame(*cities.bare);
    } else {
      bare_total += TimedFrame(*cities.bare);
      engine_time = TimedFrame(cities.engine);
    }
    engine_first = !engine_first;
    engine_total += engine_time;
    state.SetIterationTime(engine_time);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["engine_us"] = engine_total / frames * 1e6;
  state.counters["bare_us"] = bare_total / frames * 1e6;
  state.counters["ratio"] = engine_total / bare_total;
  state.counters["drift_m"] = cities.Drift();
  state.counters["agents"] = cities.engine.nav.ActiveAgentCount();
  state.counters["walking"] = cities.Walking();
  state.counters["turn_backs"] = cities.bare->turn_backs;
}
BENCHMARK(BM_EngineOverBare)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
