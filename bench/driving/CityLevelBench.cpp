// A level of each city mode with the full city scene, played headless by the bot from scene
// start to the win menu: how many times faster than real time the game simulates, its longest
// frame of game logic, and the peak memory of the run; and the city's scene load. One thread
// does all the game's work.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>

#include "bots/LevelBot.h"
#include "core/GameMode.h"
#include "platform/app/Engine.h"
#include "platform/navigation/NavMeshStore.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleKit.h"
#include "platform/window/SdlWindow.h"
#include "support/BenchGame.h"
#include "support/RealTimeRate.h"

namespace {

// One level of a city mode from the menu to the win menu. "times_real_time" is game time over
// wall time, from the menu to the win menu; "play_times_real_time" the same of the city's frames
// alone, after its first (no load, no bot planning between frames); "longest_frame_ms" the longest
// frame of game logic after the city's first, and "first_frame_ms" that first one with the
// scene's wake before it (every behaviour's Awake and Start); "tile_recuts" how many navigation
// tiles obstacles had rebuilt; "peak_rss_MB" the most memory resident during this level's plays
// (from what the benchmarks before it still hold, their freed heap handed back).
void PlayLevel(benchmark::State& state) {
  const auto mode = static_cast<GameMode>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  RealTimeRate rate;
  ResetPeakResident();  // this level's own peak
  double longest = 0, first = 0, recuts = 0;
  double play_game = 0, play_wall = 0;
  for (auto _ : state) {
    BenchGame game;  // a new game: its autopilot plans from scratch
    if (!game.Ready(state)) return;
    rate.Play(state, *game.engine, "win",
              [&](std::ostream& steps) { return LevelBot(*game.engine, steps).Play(mode, level); });
    longest = std::max(longest, game.engine->longestFrameSeconds());
    first = std::max(first, game.engine->firstFrameSeconds());
    recuts += game.engine->navigation().tileRebuilds();
    play_game += game.engine->sceneGameSeconds();
    play_wall += game.engine->sceneFrameSeconds();
  }
  rate.Report(state);
  state.counters["play_times_real_time"] = play_wall > 0 ? play_game / play_wall : 0;
  state.counters["longest_frame_ms"] = longest * 1000.0;
  state.counters["first_frame_ms"] = first * 1000.0;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  state.counters["tile_recuts"] =
      benchmark::Counter(recuts, benchmark::Counter::kAvgIterations);  // obstacles' Recast builds
}
BENCHMARK(PlayLevel)
    ->ArgNames({"mode", "level"})
    ->Args({static_cast<int>(GameMode::Career), 0})
    ->Args({static_cast<int>(GameMode::Parking), 0})
    ->Args({static_cast<int>(GameMode::Highway), 0})
    ->Args({static_cast<int>(GameMode::Multiplayer), 0})
    ->Args({static_cast<int>(GameMode::FreeDrive), 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3);

// The city scene load as the menu's button makes it: the menu unloaded, the scene file read and
// built, its navigation meshes taken from the baked file ("navmesh_ms" of the whole), and its
// first frame. "cold": the first load since the app started (a new game each time, its types
// registered anew, so the file is read and parsed); "warm": the city again from the menu in the
// same game (a level restarted or the next one), built from the scene parsed before.
void LoadCity(benchmark::State& state) {
  const bool cold = state.range(0) == 0;
  auto game = std::make_unique<BenchGame>();
  double navmesh = 0;
  for (auto _ : state) {
    state.PauseTiming();  // from the menu, as a player comes
    if (cold) game = std::make_unique<BenchGame>();
    game->engine->console().Execute("load UI");
    game->engine->RunFrames(1);
    engine::NavMeshStore::Clear();  // as a fresh start of the app
    if (!cold) {                    // been to the city once this session
      game->engine->console().Execute("load City");
      game->engine->RunFrames(1);
      game->engine->console().Execute("load UI");
      game->engine->RunFrames(1);
    }
    state.ResumeTiming();
    const auto reply = game->engine->console().Execute("load City");
    if (!reply || !reply->ok) state.SkipWithError("the city did not load");
    game->engine->RunFrames(1);
    navmesh += game->engine->navigationReport().seconds;
    if (game->engine->navigationReport().built > 0) state.SkipWithError("the bake is stale");
  }
  state.counters["navmesh_ms"] =
      benchmark::Counter(navmesh * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(LoadCity)
    ->ArgNames({"warm"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The autopilot's plan to a level's first stop, as the bot's drive-to makes it between two
// frames: its mesh from the scene start's tiles with the level's obstacles cut, the route, and
// the forward-first wall when the route starts behind the bus. A drive-to of one frame.
void PlanFirstStop(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const char* root =
      mode == static_cast<int>(GameMode::Highway) ? "HighwayLevels" : "PickDropLevels";
  BenchGame game;
  engine::Console& console = game.engine->console();
  console.Execute(fmt::format("pref-set SelectedMode int {}", mode));
  console.Execute("pref-set SelectedLevel int 0");
  console.Execute("load City");
  console.Execute("advance 6");
  console.Execute("press GameplayManager.StartEngine");
  console.Execute("advance 3");
  const std::string drive = fmt::format("drive-to {}/Level 0/Board Passengers Trigger 0.001", root);
  for (auto _ : state) {
    engine::Autopilot::ForgetMeshes(game.engine->world());
    const auto reply = console.Execute(drive);
    if (!reply || reply->value.find(" m from the target") == std::string::npos) {
      state.SkipWithError((reply ? reply->value : std::string("no reply")).c_str());
    }
  }
}
BENCHMARK(PlanFirstStop)
    ->ArgName("mode")
    ->Arg(static_cast<int>(GameMode::Career))
    ->Arg(static_cast<int>(GameMode::Highway))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A minute of city driving drawn through SDL's offscreen window (no display needed), the
// autopilot at the wheel of a Career bus: frames drawn per wall-clock second, and the resident
// memory after the first second, at its peak and at the end (flat when the driver is given each
// frame in time).
void DriveCityOffscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto window = engine::SdlWindow::Open("Bus Game bench", 1280, 720);
  if (!window) {
    state.SkipWithError("no offscreen GL window");
    return;
  }
  engine::EngineConfig config = HeadlessConfig();
  config.window = window.get();
  BenchGame app(config);
  engine::Engine& game = *app.engine;
  engine::Console& console = game.console();
  console.Execute("pref-set SelectedMode int 1");
  console.Execute("pref-set SelectedLevel int 0");
  console.Execute("load City");
  console.Execute("advance 6");
  console.Execute("press GameplayManager.StartEngine");
  console.Execute("advance 3");
  const engine::VehicleKit* kit = game.world().services().vehicles;
  const engine::GameObject* finish = game.world().FindByPath("PickDropLevels/Level 0/Finish");
  if (!kit || !finish) {
    state.SkipWithError("no bus or no finish");
    return;
  }
  engine::Autopilot pilot(game.world(), kit->playerVehicle);
  pilot.Start(finish->transform().position());
  constexpr int kFrames = 60 * 60;
  const double frame = 1.0 / 60.0;
  double first = 0, peak = 0, wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      pilot.Tick(static_cast<float>(frame));
      game.Frame(frame, frame);
      game.Render();
      window->Present();
      if (i % 60 == 59) {
        const double rss = ResidentMegabytes();
        if (i == 59) first = rss;
        peak = std::max(peak, rss);
      }
    }
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["frames_per_s"] = kFrames / wall;
  state.counters["rss_at_1s_MB"] = first;
  state.counters["rss_peak_MB"] = peak;
  state.counters["rss_end_MB"] = ResidentMegabytes();
}
BENCHMARK(DriveCityOffscreen)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
