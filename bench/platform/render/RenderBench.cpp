// A city view: 200 vehicles, 100 pedestrians and 300 buildings on a street grid. Measures the CPU
// cost of turning the scene into a frame (culling by layer, batching) and submitting it, and the
// frame rate of the GL renderer under SDL's offscreen driver at 1280x720.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "platform/device/SystemDevice.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/window/SdlWindow.h"

namespace {

using namespace engine;

// Member order carries the lifetimes: the world is given pointers to the clock, preferences and
// device, and the builder is given the two libraries, so those have to be declared first. The
// frame is kept here so that successive builds reuse one object.
struct City {
  Clock clock;
  MemoryPreferenceStore prefs;
  SystemDevice device{DeviceOverrides{2048, "Bench", true, false}};
  World world{Services{&clock, &prefs, &device, nullptr}};
  ModelLibrary models{RENDER_BENCH_CONTENT_DIR "/models"};
  TextureLibrary textures;
  FrameBuilder builder{models, textures};
  RenderFrame frame;

  City() {
    Place("Ground", "plane", {0, 0, 0}, {600, 1, 600}, 0);
    for (int i = 0; i < 300; ++i) {
      // Buildings form 20 columns by 15 rows, 25 m apart, each turned by a quarter-turn multiple
      // that depends on its index. Building 45 is column 5, row 2: x = -125, z = -140, and 1665 %
      // 4 = 1 gives a yaw of 90.
      Place("Building", "building", {(i % 20) * 25.0f - 250, 0, (i / 20) * 25.0f - 190}, {1, 1, 1},
            static_cast<float>((i * 37) % 4) * 90);
    }
    for (int i = 0; i < 200; ++i) {
      // Every tenth vehicle is a bus, which makes 20 buses and 180 cars. Odd indices face the
      // other way, so the buses, all at even indices, share one heading.
      Place(i % 10 == 0 ? "Bus" : "Car", i % 10 == 0 ? "bus" : "car",
            {(i % 20) * 25.0f - 237, 0, (i / 20) * 37.0f - 180}, {1, 1, 1}, (i % 2) * 180.0f);
    }
    for (int i = 0; i < 100; ++i) {
      Place("Person", "person", {(i % 25) * 20.0f - 245, 0, (i / 25) * 50.0f - 170}, {1, 1, 1},
            static_cast<float>(i * 29 % 360));
    }
    GameObject& eye = world.CreateObject("MainCamera");
    eye.transform().SetLocalPosition({0, 60, -260});
    eye.transform().SetLocalEulerAngles({25, 0, 0});
    eye.AddComponent<Camera>().excludeLayers = {"MiniMap"};
  }

  void Place(const char* name, const char* model, glm::vec3 at, glm::vec3 scale, float yaw) {
    GameObject& object = world.CreateObject(name);
    object.transform().SetLocalPosition(at);
    object.transform().SetLocalScale(scale);
    object.transform().SetLocalEulerAngles({0, yaw, 0});
    object.AddComponent<MeshRenderer>().model = model;
  }
};

void BM_BuildAndSubmitCityFrame(benchmark::State& state) {
  City city;
  NullRenderer renderer;
  for (auto _ : state) {
    city.builder.Build(city.world, renderer.width(), renderer.height(), city.frame);
    renderer.Draw(city.frame);
    // Nothing else reads the built views, so this keeps the compiler from treating the work as
    // unused.
    benchmark::DoNotOptimize(city.frame.views.data());
  }
  state.counters["draw_calls"] = renderer.stats().draw_calls;
  state.counters["instances"] = renderer.stats().instances;
}
BENCHMARK(BM_BuildAndSubmitCityFrame)->Unit(benchmark::kMillisecond);

void BM_GlCityFrameOffscreen(benchmark::State& state) {
  // SDL reads this variable when its video part starts, so it has to be set before the window
  // opens; the 1 replaces a value already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = SdlWindow::Open("bench", 1280, 720);
  if (!window) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  std::string fault;
  // The size callback holds a reference to `window`, which is declared earlier and therefore
  // outlives the renderer.
  auto renderer = GlRenderer::Create([&] { return window->DrawableSize(); }, fault);
  if (!renderer) {
    state.SkipWithError(fault.c_str());
    return;
  }
  City city;
  for (auto _ : state) {
    city.builder.Build(city.world, renderer->width(), renderer->height(), city.frame);
    renderer->Draw(city.frame);
    glFinish();  // the frame is drawn, as it would be before a swap
  }
  // A rate counter is divided by the elapsed time, wall time here because of UseRealTime: 120
  // frames in 2 s report 60.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = renderer->stats().draw_calls;
  state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
}
BENCHMARK(BM_GlCityFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
