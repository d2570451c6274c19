// The cost of the city's traffic: a path follower per vehicle per physics step beside a bare
// loop doing the same move-towards and turn on the same points, and the city frame's CPU build
// and submit with all its traffic in view of the culling.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/device/SystemDevice.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "support/BenchGame.h"
#include "traffic/CarPath.h"
#include "traffic/NodeScript.h"
#include "traffic/PathRules.h"

namespace {

constexpr float kSpeed = 9.0f;  // m/s
constexpr double kStep = engine::Clock::kFixedStep;

// A block loop as the city's cars drive it: four 60 m sides with a curve at each corner.
std::vector<glm::vec3> Corners(float offset) {
  return {{offset, 0, 0}, {offset, 0, 60}, {offset + 60, 0, 60}, {offset + 60, 0, 0}};
}

struct Fleet {
  engine::Clock clock;
  engine::MemoryPreferenceStore prefs;
  engine::SystemDevice device{engine::DeviceOverrides{2048, "Bench", true, false}};
  engine::World world{engine::Services{&clock, &prefs, &device, nullptr}};

  explicit Fleet(int vehicles) {
    for (int v = 0; v < vehicles; ++v) {
      const auto corners = Corners(100.0f * static_cast<float>(v));
      engine::GameObject& car = world.CreateObject("Car");
      engine::GameObject& parent = world.CreateObject("NodeParent");
      auto& path = car.AddComponent<CarPath>();
      path.NodeParent = parent.ref();
      std::vector<NodeScript*> nodes;
      for (const glm::vec3& c : corners) {
        engine::GameObject& node = world.CreateObject("Node", &parent);
        node.transform().SetLocalPosition(c);
        auto& script = node.AddComponent<NodeScript>();
        script.Speed = kSpeed;
        script.CurvePoint = true;
        script.EntryDistance = script.ExitDistance = 4.0f;
        script.Car = car.ref();
        nodes.push_back(&script);
        path.Nodes.push_back(node.ref());
      }
      for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->BefNode = nodes[(i + 3) % 4]->gameObject().ref();
        nodes[i]->AftNode = nodes[(i + 1) % 4]->gameObject().ref();
      }
      for (NodeScript* node : nodes) node->UpdateCurvePoints();
      car.transform().SetLocalPosition(nodes[0]->CurveStartPoint);
    }
    world.Frame(kStep, kStep);  // starts: point lists built, sequences running
  }
};

void BM_PathFollowerStep(benchmark::State& state) {
  const int vehicles = static_cast<int>(state.range(0));
  Fleet fleet(vehicles);
  // One frame of one physics step: the followers' passes and nothing else in the world.
  for (auto _ : state) fleet.world.Frame(kStep, kStep);
  state.SetItemsProcessed(state.iterations() * vehicles);
  state.SetLabel("items: vehicle steps");
}
BENCHMARK(BM_PathFollowerStep)->Arg(50)->Arg(500);

// The same driving with nothing around it: the point lists in arrays, one loop per step.
void BM_BareFollowerLoop(benchmark::State& state) {
  const int vehicles = static_cast<int>(state.range(0));
  struct Car {
    std::vector<glm::vec3> points;
    size_t next = 0;
    glm::vec3 position;
    glm::quat rotation{1, 0, 0, 0};
  };
  std::vector<Car> cars(static_cast<size_t>(vehicles));
  for (int v = 0; v < vehicles; ++v) {
    const auto c = Corners(100.0f * static_cast<float>(v));
    Car& car = cars[static_cast<size_t>(v)];
    for (size_t i = 0; i < 4; ++i) {
      const glm::vec3 before = c[(i + 3) % 4], after = c[(i + 1) % 4];
      const auto arc = pathrules::Arc(pathrules::ArcEnd(c[i], before, 4.0f), c[i],
                                      pathrules::ArcEnd(c[i], after, 4.0f));
      car.points.insert(car.points.end(), arc.begin(), arc.end());
    }
    car.position = car.points[0];
  }
  const float threshold = 0.35f, rate = 30.0f, dt = static_cast<float>(kStep);
  for (auto _ : state) {
    for (Car& car : cars) {
      while (glm::distance(car.position, car.points[car.next]) <= threshold) {
        car.next = (car.next + 1) % car.points.size();
      }
      car.position = pathrules::MoveTowards(car.position, car.points[car.next], dt * kSpeed);
      const glm::vec3 d = car.points[car.next] - car.position;
      if (d != glm::vec3(0.0f)) {
        car.rotation = pathrules::Blend(car.rotation, pathrules::Facing(d), dt * rate);
      }
    }
    benchmark::DoNotOptimize(cars.data());
  }
  state.SetItemsProcessed(state.iterations() * vehicles);
  state.SetLabel("items: vehicle steps");
}
BENCHMARK(BM_BareFollowerLoop)->Arg(50)->Arg(500);

// A Career level with the city's cars, agents and pedestrians on the move: the CPU cost of
// culling and batching the frame and submitting it (to the null renderer of headless runs).
void CityFrame(benchmark::State& state, bool traffic) {
  BenchGame app;
  if (!app.Ready(state)) return;
  engine::Engine& game = *app.engine;
  for (const char* line : {"advance 3", "pref-set FirstLaunch int 0", "pref-set SelectedMode int 1",
                           "pref-set SelectedLevel int 0", "load City", "advance 10"}) {
    game.console().Execute(line);
  }
  if (!traffic) {
    for (const char* path : {"City/Traffic", "City/Pedestrians"}) {
      if (engine::GameObject* group = game.world().FindByPath(path)) group->SetActive(false);
    }
  }
  for (auto _ : state) game.Render();
  state.counters["draw_calls"] = game.renderer().stats().draw_calls;
  state.counters["instances"] = game.renderer().stats().instances;
}

void BM_CityFrameWithTraffic(benchmark::State& state) { CityFrame(state, true); }
BENCHMARK(BM_CityFrameWithTraffic)->Unit(benchmark::kMillisecond);
// The same frame with the cars and people hidden: what the traffic adds.
void BM_CityFrameWithoutTraffic(benchmark::State& state) { CityFrame(state, false); }
BENCHMARK(BM_CityFrameWithoutTraffic)->Unit(benchmark::kMillisecond);

}  // namespace
