// Offroad levels played headless by the offroad bot, from the scene's load to the win panel:
// how many times faster than real time the game simulates, and the peak memory of the run. One
// thread does all the game's work. Goals: 200x real time or more, under 100 MB.
#include <benchmark/benchmark.h>

#include <ostream>
#include <string>

#include "bots/OffroadLevelBot.h"
#include "platform/app/Engine.h"
#include "support/BenchGame.h"
#include "support/RealTimeRate.h"

namespace {

// A short level, a middle one with a toll and the longest climb with its refills.
void PlayOffroadLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  state.SetLabel("level " + std::to_string(level));
  RealTimeRate rate;
  ResetPeakResident();  // this level's own peak
  for (auto _ : state) {
    BenchGame game;  // a new game: its autopilot plans from scratch
    if (!game.Ready(state)) return;
    rate.Play(state, *game.engine, "win", [&](std::ostream& steps) {
      return OffroadLevelBot(*game.engine, steps).Play(level);
    });
  }
  rate.Report(state);
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(PlayOffroadLevel)->Arg(0)->Arg(7)->Arg(13)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
