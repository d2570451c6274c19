#include "platform/file/TextFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& text) {
  text.clear();
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) {
    return fmt::format("{}: cannot be read (no such file)", file.string());
  }
  if (std::filesystem::is_directory(status)) {
    return fmt::format("{}: cannot be read (it is a folder, not a file)", file.string());
  }
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return fmt::format("{}: cannot be read ({})", file.string(),
                       errno ? std::strerror(errno) : "cannot be opened");
  }
  // A failing read makes the file buffer throw whatever the stream's exception mask says.
  try {
    std::ostringstream all;
    errno = 0;
    all << in.rdbuf();
    if (in.bad() || (all.fail() && in.peek() != std::ifstream::traits_type::eof())) {
      return fmt::format("{}: reading failed ({})", file.string(),
                         errno ? std::strerror(errno) : "read error");
    }
    text = std::move(all).str();
  } catch (const std::exception& e) {
    return fmt::format("{}: reading failed ({})", file.string(), e.what());
  }
  return std::nullopt;
}

}  // namespace engine
