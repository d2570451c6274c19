#include "support/BenchGame.h"

#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "GameTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "support/HeadlessPhoneConfig.h"

engine::EngineConfig HeadlessConfig() {
  return HeadlessPhoneConfig(BUSGAME_CONTENT_DIR, "Bench Phone");
}

BenchGame::BenchGame(engine::EngineConfig config) {
  RegisterGameTypes(engine::Types());
  engine::Types().ResetStatics();
  if (!config.game) config.game = MakeGameServices(config);
  engine = std::make_unique<engine::Engine>(std::move(config));
  RegisterGameCommands(*engine);
  booted = !engine->Boot().has_value();
}

bool BenchGame::Ready(benchmark::State& state) const {
  if (!booted) state.SkipWithError("the game did not boot");
  return booted;
}

// Linux keeps the peak as VmHWM, which writing 5 to clear_refs brings down to the resident size
// now; getrusage's maximum cannot be reset, so it would only climb from one benchmark to the next.
// The heap the benchmarks before freed goes back to the system first, so that what stays
// resident is what is still in use.
void ResetPeakResident() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
