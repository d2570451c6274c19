// The navmesh of a bus city: a 500 x 500 m grid of 12 m streets between 38 m blocks, each street
// its own walkable slab and each block an obstacle, voxelised with the settings a city scene
// gives its NavMeshConfig (0.45 m cells, a bus-wide 1.5 m agent). Timed next to the same grid at
// the engine's default settings, which are made for people on foot. "polys" and "verts" count the
// whole tiled mesh.
#include <DetourNavMesh.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSettings.h"

namespace {

constexpr float kCity = 500.0f;   // m, square, centred on the origin
constexpr float kPitch = 50.0f;   // m from one street's centre line to the next
constexpr float kStreet = 12.0f;  // m wide
constexpr float kHeight = 15.0f;  // m, the buildings
constexpr int kStreets = 11;      // per direction: the city's edges are streets too

float StreetLine(int i) { return -kCity / 2 + kPitch * static_cast<float>(i); }

std::array<glm::vec3, 8> Box(glm::vec3 low, glm::vec3 high) {
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    corners[i] = {i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z};
  }
  return corners;
}

engine::NavGeometry StreetGrid() {
  engine::NavGeometry geometry;
  const float half = kCity / 2 + kStreet / 2;
  for (int i = 0; i < kStreets; ++i) {
    const float line = StreetLine(i);
    geometry.AddBox(Box({line - kStreet / 2, -1.0f, -half}, {line + kStreet / 2, 0.0f, half}));
    geometry.AddBox(Box({-half, -1.0f, line - kStreet / 2}, {half, 0.0f, line + kStreet / 2}));
  }
  for (int x = 0; x + 1 < kStreets; ++x) {
    for (int z = 0; z + 1 < kStreets; ++z) {
      const float x0 = StreetLine(x) + kStreet / 2, z0 = StreetLine(z) + kStreet / 2;
      const float block = kPitch - kStreet;
      geometry.AddObstacle({{x0, 0.0f, z0}, {x0 + block, kHeight, z0 + block}});
    }
  }
  return geometry;
}

engine::NavMeshSettings CitySettings() {
  engine::NavMeshSettings settings;
  settings.cellSize = 0.45f;
  settings.cellHeight = 0.2f;
  settings.agentRadius = 1.5f;
  settings.agentHeight = 3.5f;
  return settings;
}

void Build(benchmark::State& state, const engine::NavMeshSettings& settings) {
  const engine::NavGeometry geometry = StreetGrid();
  int polys = 0, verts = 0;
  for (auto _ : state) {
    std::string fault;
    engine::NavMeshPtr mesh = engine::BuildNavMesh(geometry, settings, fault);
    if (!mesh) {
      state.SkipWithError(fault.c_str());
      return;
    }
    const dtNavMesh& built = *mesh;
    polys = verts = 0;
    for (int i = 0; i < built.getMaxTiles(); ++i) {
      const dtMeshTile* tile = built.getTile(i);
      if (!tile || !tile->header) continue;  // a slot no tile took
      polys += tile->header->polyCount;
      verts += tile->header->vertCount;
    }
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polys"] = polys;
  state.counters["verts"] = verts;
}

void BM_CityNavMeshBuild(benchmark::State& state) { Build(state, CitySettings()); }
BENCHMARK(BM_CityNavMeshBuild)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CityNavMeshBuildDefaultSettings(benchmark::State& state) {
  Build(state, engine::NavMeshSettings{});
}
BENCHMARK(BM_CityNavMeshBuildDefaultSettings)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
