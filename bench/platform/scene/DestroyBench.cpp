// Cost of destroying N objects in one frame: traffic creates and removes many cars at once, so
// the end-of-frame destroy has to stay linear in the number of objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/device/SystemDevice.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace {

// A car's behaviour: ticked every frame, with a timed sequence running.
class Driver : public engine::Component {
 public:
  float distance = 0;
  void Update() override { distance += static_cast<float>(time().deltaTime()); }
  void Start() override { StartSequence(Honk()); }
  engine::Sequence Honk() {
    for (;;) co_await engine::Wait(5.0);
  }
};

// Data only: never ticked.
class Livery : public engine::Component {};

void BM_DestroyObjectsInOneFrame(benchmark::State& state) {
  engine::Clock clock;
  engine::MemoryPreferenceStore prefs;
  engine::SystemDevice device{engine::DeviceOverrides{2048, "Bench", true, false}};
  engine::World world{engine::Services{&clock, &prefs, &device, nullptr}};
  const auto count = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject& traffic = world.CreateObject("Traffic");
    std::vector<engine::GameObject*> cars;
    cars.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      engine::GameObject& car = world.CreateObject("Car", &traffic);
      car.AddComponent<Driver>();
      car.AddComponent<Livery>();
      cars.push_back(&car);
    }
    world.Frame(1.0 / 60.0, 1.0 / 60.0);  // the cars start and their sequences run
    state.ResumeTiming();
    for (engine::GameObject* car : cars) world.Destroy(*car);
    world.EndOfFrame();
    state.PauseTiming();
    world.Destroy(traffic);
    world.EndOfFrame();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
// Eight sizes, a factor of 2 apart: the fitted order (printed as "_BigO", with its error as
// "_RMS") needs many points, since three sizes a decade apart fit N^2 to a cache step.
BENCHMARK(BM_DestroyObjectsInOneFrame)
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 17)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
