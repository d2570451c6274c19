// The scene loader on any text: an error names the file, never a crash, a hang or a report.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "GameTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterGameTypes(engine::Types());
    engine::log::SetConsoleLevel(engine::log::Level::Error);
    return true;
  }();
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto result = engine::ParseScene(text, "fuzz.json", engine::Types());
  if (const auto* error = std::get_if<std::string>(&result)) {
    if (error->rfind("fuzz.json: ", 0) != 0) std::abort();  // every fault names its file
  }
  return 0;
}
