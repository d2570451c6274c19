#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/app/Engine.h"
#include "platform/time/Clock.h"

// How many times faster than real time the game simulates a bot's plays: the game time and the
// wall time of each play, summed over a benchmark's iterations.
class RealTimeRate {
 public:
  // Plays one bot run, timed on the wall clock and on the game's clock: `play` runs the bot,
  // which writes its steps to the stream it is given and returns its exit code. A failed run
  // stops the benchmark with "the bot did not <goal>" and the bot's steps.
  template <class BotRun>
  void Play(benchmark::State& state, engine::Engine& game, const char* goal, BotRun&& play) {
    std::ostringstream steps;
    const double start_game = game.clock().time();
    const auto start = std::chrono::steady_clock::now();
    const int result = play(steps);
    wall_seconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game_seconds_ += game.clock().time() - start_game;
    if (result != 0) {
      state.SkipWithError((std::string("the bot did not ") + goal + ":\n" + steps.str()).c_str());
    }
  }

  // "game_s", the game time of all the plays, and "times_real_time", their game over wall time.
  void Report(benchmark::State& state) const {
    state.counters["game_s"] = game_seconds_;
    state.counters["times_real_time"] = wall_seconds_ > 0 ? game_seconds_ / wall_seconds_ : 0;
  }

 private:
  double game_seconds_ = 0;
  double wall_seconds_ = 0;
};
