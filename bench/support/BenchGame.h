#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/Engine.h"

// The engine set-up of the game's benchmarks: the project's content, online, a 2048 MB phone
// that opens no browser; headless unless the caller gives it a window.
engine::EngineConfig HeadlessConfig();

// The game as a fresh start of the app makes it: its types registered with fresh statics (a new
// "process"), its console commands, booted. `booted` is false when the boot failed.
struct BenchGame {
  explicit BenchGame(engine::EngineConfig config = HeadlessConfig());

  // Whether the game booted; when it did not, stops the benchmark with that error.
  bool Ready(benchmark::State& state) const;

  std::unique_ptr<engine::Engine> engine;
  bool booted = false;
};

// The most memory the process has held resident since the last ResetPeakResident (or its start),
// in MB: a benchmark resets it first to report its own peak, not the peak of those before it.
void ResetPeakResident();
double PeakResidentMegabytes();
