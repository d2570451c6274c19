// Overload levels played headless by the bot from their start to the win: how many times faster
// than real time the game simulates them on one thread: the first pick-up level, and the one
// with a 25-seat first bus and 56 waiting.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bots/OverloadBot.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "support/BenchGame.h"

namespace {

// Per level, holds at each bus in frames (the grader's schedule): level 7, 20 waiting, takes
// 12 and 8 (won before the third bus); level 13, 56 waiting, takes 25, 20 and 11.
std::vector<int> HoldsOf(int level) {
  if (level == 7) return {108, 220};
  return {114, 100, 211};
}

void PlayPickupLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::vector<int> holds = HoldsOf(level);
  engine::log::SetConsoleLevel(engine::log::Level::Warn);
  BenchGame game;
  if (!game.Ready(state)) return;
  OverloadBot bot(*game.engine);
  double game_seconds = 0, wall_seconds = 0;
  bool won = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const OverloadBot::PickupRun run = bot.PlayPickup(level, holds);
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game_seconds += static_cast<double>(run.frames) / OverloadBot::kFramesPerSecond;
    won = won && run.won;
  }
  state.counters["game_s"] = game_seconds;
  state.counters["times_real_time"] = wall_seconds > 0 ? game_seconds / wall_seconds : 0;
  state.counters["won"] = won ? 1 : 0;
}
BENCHMARK(PlayPickupLevel)->Arg(7)->Arg(13)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
