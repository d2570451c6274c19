/*
 * Loads a whole file into a string in stages: status check, open, then copy. Each stage returns
 * its own fault message, and the caller's text is filled only after the copy has succeeded.
 */
#include "platform/file/TextFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& text,
                                        const std::string& shown) {
  // Cleared before anything can fail, so a fault never leaves the caller with stale contents.
  text.clear();
  const std::string name = shown.empty() ? file.string() : shown;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) {
    return fmt::format("{}: cannot be read (no such file)", name);
  }
  // Tested before opening, because on Linux opening a folder can succeed and only the read then
  // fails.
  if (std::filesystem::is_directory(status)) {
    return fmt::format("{}: cannot be read (it is a folder, not a file)", name);
  }
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return fmt::format("{}: cannot be read ({})", name,
                       errno ? std::strerror(errno) : "cannot be opened");
  }
  // A failing read makes the file buffer throw whatever the stream's exception mask says.
  try {
    std::ostringstream all;
    errno = 0;
    all << in.rdbuf();
    // Inserting an empty buffer also sets the fail bit, so a 0-byte file would look like an error.
    // Peeking for end of file tells the two apart, and an empty file returns empty text without a
    // fault.
    if (in.bad() || (all.fail() && in.peek() != std::ifstream::traits_type::eof())) {
      return fmt::format("{}: reading failed ({})", name,
                         errno ? std::strerror(errno) : "read error");
    }
    text = std::move(all).str();
  } catch (const std::exception& e) {
    return fmt::format("{}: reading failed ({})", name, e.what());
  }
  return std::nullopt;
}

}  // namespace engine
