#pragma once

#include <string>
#include <string_view>
#include <vector>

// The engine's log. Lines go to standard error and into a ring of recent lines that the
// automation console reads back. Kept free of spdlog so that every file may include it cheaply;
// build messages with fmt::format (<fmt/format.h>).
namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view message);
inline void Debug(std::string_view message) { Write(Level::Debug, message); }
inline void Info(std::string_view message) { Write(Level::Info, message); }
inline void Warn(std::string_view message) { Write(Level::Warn, message); }
inline void Error(std::string_view message) { Write(Level::Error, message); }

// Lines written since start (or the last Clear), oldest first, as "[level] message"; at most the
// last few thousand are kept.
std::vector<std::string> Recent();
void ClearRecent();
// Lines below `level` still reach the ring but not standard error.
void SetConsoleLevel(Level level);

}  // namespace engine::log
