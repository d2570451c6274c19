// Cost of a headless frame as the scene grows: every behaviour gets its lifecycle calls.
#include <benchmark/benchmark.h>

#include "platform/device/SystemDevice.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace {

// Measures World::Frame over a growing number of objects that each do very little, so the cost is
// mostly the engine's own. Each Spinner has an Update on every frame and a sequence begun in
// Start. The world is filled before the timed loop.
class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override { angle += 90.0f * static_cast<float>(time().deltaTime()); }
  // Never ends; at 1/60 s a frame it resumes about every 30 frames.
  engine::Sequence Blink() {
    for (;;) co_await engine::Wait(0.5);
  }
  void Start() override { StartSequence(Blink()); }
};

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Clock clock;
  engine::MemoryPreferenceStore prefs;
  engine::SystemDevice device{engine::DeviceOverrides{2048, "Bench", true, false}};
  engine::World world{engine::Services{&clock, &prefs, &device, nullptr}};
  for (int i = 0; i < state.range(0); ++i) {
    world.CreateObject("Spinner").AddComponent<Spinner>();
  }
  for (auto _ : state) world.Frame(1.0 / 60.0, 1.0 / 60.0);
  // Counts one object in one frame as an item.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeadlessFrame)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
