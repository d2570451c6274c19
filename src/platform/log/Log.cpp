/*
 * Sends each message through one spdlog logger to two sinks, a ring that Recent reads back and
 * standard error. Both are built on first use, and each filters by its own level.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace engine::log {
namespace {

constexpr size_t kRingLines = 4096;

struct Sinks {
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> ring =
      std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kRingLines);
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;

  Sinks() {
    ring->set_pattern("[%l] %v");
    console->set_pattern("[%l] %v");
    // The ring must stay first: ClearRecent replaces sinks()[0].
    logger = std::make_shared<spdlog::logger>("engine", spdlog::sinks_init_list{ring, console});
    // Lets debug lines through to the ring; the console sink's own level then drops them.
    logger->set_level(spdlog::level::debug);
    console->set_level(spdlog::level::info);
  }
};

Sinks& GetSinks() {
  static Sinks sinks;
  return sinks;
}

spdlog::level::level_enum ToSpdlog(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view message) {
  GetSinks().logger->log(ToSpdlog(level), message);
}

std::vector<std::string> Recent() {
  // The formatted lines carry their line ending, which the loop strips.
  std::vector<std::string> lines = GetSinks().ring->last_formatted();
  for (std::string& line : lines) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  }
  return lines;
}

void ClearRecent() {
  // The ring has no clear; a fresh sink in its place starts an empty history.
  Sinks& sinks = GetSinks();
  auto fresh = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kRingLines);
  // A new sink starts with spdlog's default pattern.
  fresh->set_pattern("[%l] %v");
  // Both pointers must change: the logger writes through its own list, while Recent reads `ring`.
  sinks.logger->sinks()[0] = fresh;
  sinks.ring = fresh;
}

void SetConsoleLevel(Level level) { GetSinks().console->set_level(ToSpdlog(level)); }

}  // namespace engine::log
