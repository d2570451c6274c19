// Console lines on the running game: every line gets one clear answer, never a crash, a hang or
// a report. One game lives across inputs, as in a long scripted session.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "GameTypes.h"
#include "platform/log/Log.h"
#include "support/HeadlessGame.h"

namespace {

// Game time a line may ask for: longer waits are legal but would only make the loop slow.
constexpr double kMostSecondsPerLine = 2.0;

bool TooLong(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  std::string amount;
  words >> command >> amount;
  if (command != "advance" && command != "frames") return false;
  char* end = nullptr;
  const double value = std::strtod(amount.c_str(), &end);
  const double seconds = command == "frames" ? value / 60.0 : value;
  return seconds > kMostSecondsPerLine;  // nan and inf reach the console, which refuses them
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HeadlessGame game;
  static const bool booted = [] {
    engine::log::SetConsoleLevel(engine::log::Level::Error);
    return !game.engine().Boot().has_value();
  }();
  (void)booted;
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  for (int count = 0; std::getline(lines, line) && count < 50; ++count) {
    if (TooLong(line)) continue;
    const std::string reply = game.Run(line);
    const bool answered =
        reply.empty() || reply.rfind("ok", 0) == 0 || reply.rfind("error: ", 0) == 0;
    if (!answered) std::abort();
  }
  return 0;
}
