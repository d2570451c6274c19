// Offroad levels played headless by the offroad bot, from the scene's load to the win panel:
// how many times faster than real time the game simulates, and the peak memory of the run. One
// thread does all the game's work. Goals: 200x real time or more, under 100 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <sstream>
#include <string>

#include "GameTypes.h"
#include "offroad/OffroadLevelBot.h"
#include "platform/app/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"

namespace {

engine::EngineConfig HeadlessConfig() {
  engine::EngineConfig config;
  config.content_dir = BUSGAME_CONTENT_DIR;
  config.device.online = true;
  config.device.memory_mb = 2048;
  config.device.model = "Bench Phone";
  config.device.launch_browser = false;
  return config;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A short level, a middle one with a toll and the longest climb with its refills.
void PlayOffroadLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  state.SetLabel("level " + std::to_string(level));
  double game_seconds = 0, wall_seconds = 0;
  for (auto _ : state) {
    RegisterGameTypes(engine::Types());
    engine::Types().ResetStatics();
    engine::Engine game(HeadlessConfig());  // a new game: its autopilot plans from scratch
    RegisterGameCommands(game);
    if (game.Boot()) {
      state.SkipWithError("the game did not boot");
      return;
    }
    std::ostringstream steps;
    const double start_game = game.clock().time();
    const auto start = std::chrono::steady_clock::now();
    const int result = OffroadLevelBot(game, steps).Play(level);
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game_seconds += game.clock().time() - start_game;
    if (result != 0) state.SkipWithError(("the bot did not win:\n" + steps.str()).c_str());
  }
  state.counters["game_s"] = game_seconds;
  state.counters["times_real_time"] = wall_seconds > 0 ? game_seconds / wall_seconds : 0;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(PlayOffroadLevel)->Arg(0)->Arg(7)->Arg(13)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
