/*
 * Sends messages through one spdlog logger into two sinks: a bounded in-memory list of recent
 * lines and colored standard error. The sinks and the logger are built together on first use and
 * shared by the functions below. Reading back and clearing touch the in-memory sink alone, while
 * the console level changes what reaches standard error alone.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>
#include <mutex>

namespace engine::log {
namespace {

constexpr size_t kRingLines = 4096;

// The last kRingLines lines as formatted, held only as they come: a ring of fixed slots would
// write a megabyte and a half at every start of the game, for the handful of lines most runs log.
class RecentLines : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> Lines() {
    // mutex_ belongs to base_sink, which already holds it while it calls sink_it_; so Lines and
    // Clear lock it, and sink_it_ must not.
    std::lock_guard<std::mutex> lock(mutex_);
    return {lines_.begin(), lines_.end()};
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    spdlog::memory_buf_t formatted;
    formatter_->format(message, formatted);
    lines_.emplace_back(formatted.data(), formatted.size());
    if (lines_.size() > kRingLines) lines_.pop_front();
  }
  void flush_() override {}

 private:
  std::deque<std::string> lines_;
};

struct Sinks {
  std::shared_ptr<RecentLines> ring = std::make_shared<RecentLines>();
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;

  Sinks() {
    ring->set_pattern("[%l] %v");
    console->set_pattern("[%l] %v");
    logger = std::make_shared<spdlog::logger>("engine", spdlog::sinks_init_list{ring, console});
    // The logger's level is tested before any sink sees a message: at spdlog's default of info,
    // debug lines would never reach the ring.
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
  std::vector<std::string> lines = GetSinks().ring->Lines();
  // spdlog's formatter ends each line with the platform's line break, "\r\n" taking two pops.
  for (std::string& line : lines) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  }
  return lines;
}

void ClearRecent() { GetSinks().ring->Clear(); }

void SetConsoleLevel(Level level) { GetSinks().console->set_level(ToSpdlog(level)); }

}  // namespace engine::log
