/*
 * Starts the complete game inside a benchmark process and reports whether it booted, along with
 * the process's peak memory. Types are registered and statics reset before the engine exists, and
 * commands are added before it boots.
 */
#include "support/BenchGame.h"

#include <sys/resource.h>

#include "GameTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "support/HeadlessPhoneConfig.h"

engine::EngineConfig HeadlessConfig() {
  return HeadlessPhoneConfig(BUSGAME_CONTENT_DIR, "Bench Phone");
}

BenchGame::BenchGame(engine::EngineConfig config) {
  RegisterGameTypes(engine::Types());
  engine::Types().ResetStatics();
  engine = std::make_unique<engine::Engine>(std::move(config));
  RegisterGameCommands(*engine);
  // Boot returns an optional that is filled on failure, so an empty one means success.
  booted = !engine->Boot().has_value();
}

bool BenchGame::Ready(benchmark::State& state) const {
  if (!booted) state.SkipWithError("the game did not boot");
  return booted;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
