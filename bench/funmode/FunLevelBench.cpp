// A short level of the fun scene played headless by the fun bot, from the scene's load to free
// driving after the finish: how many times faster than real time the game simulates, and the
// peak memory of the run. One thread does all the game's work. Goals: 200x real time or more,
// under 100 MB.
#include <benchmark/benchmark.h>

#include <ostream>
#include <string>
#include <vector>

#include "bots/FunLevelBot.h"
#include "platform/app/Engine.h"
#include "platform/vehicle/Autopilot.h"
#include "support/BenchGame.h"
#include "support/RealTimeRate.h"

namespace {

const std::vector<std::string> kLevels = {"ch1", "ch3", "g2", "st2"};

void PlayFunLevel(benchmark::State& state) {
  const std::string& level = kLevels[static_cast<size_t>(state.range(0))];
  state.SetLabel(level);
  RealTimeRate rate;
  ResetPeakResident();  // this level's own peak
  for (auto _ : state) {
    BenchGame game;  // a new game: its autopilot plans from scratch
    if (!game.Ready(state)) return;
    rate.Play(state, *game.engine, "finish",
              [&](std::ostream& steps) { return FunLevelBot(*game.engine, steps).Play({level}); });
  }
  rate.Report(state);
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(PlayFunLevel)->DenseRange(0, 3)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace
