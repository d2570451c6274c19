// Parking-jam lots cleared headless by their bot through the real board, each in a fresh game:
// how many times faster than real time the game simulates them on one thread (the first lot, and
// the last and largest).
#include <benchmark/benchmark.h>

#include "bots/JamBot.h"
#include "platform/log/Log.h"
#include "support/BenchGame.h"
#include "support/RealTimeRate.h"

namespace {

void PlayLot(benchmark::State& state) {
  const int lot = static_cast<int>(state.range(0));
  engine::log::SetConsoleLevel(engine::log::Level::Warn);
  RealTimeRate rate;
  for (auto _ : state) {
    BenchGame game;
    if (!game.Ready(state)) return;
    rate.Play(state, *game.engine, "clear the lot",
              [&](std::ostream& steps) { return JamBot(*game.engine, steps).Play(lot); });
  }
  rate.Report(state);
}
BENCHMARK(PlayLot)->ArgName("lot")->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
