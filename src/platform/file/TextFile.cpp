#include "platform/file/TextFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& text,
                                        const std::string& shown) {
  text.clear();
  const std::string name = shown.empty() ? file.string() : shown;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) {
    return fmt::format("{}: cannot be read (no such file)", name);
  }
  if (std::filesystem::is_directory(status)) {
    return fmt::format("{}: cannot be read (it is a folder, not a file)", name);
  }
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return fmt::format("{}: cannot be read ({})", name,
                       errno ? std::strerror(errno) : "cannot be opened");
  }
  const auto failed = [&name, &text] {
    text.clear();
    return fmt::format("{}: reading failed ({})", name,
                       errno ? std::strerror(errno) : "read error");
  };
  // A failing read makes the file buffer throw whatever the stream's exception mask says.
  try {
    errno = 0;
    // The size it has now, in one read into one allocation: a city's scene is megabytes.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > 0) {
      text.resize(static_cast<size_t>(size));
      in.read(text.data(), static_cast<std::streamsize>(size));
      if (in.bad()) return failed();
      text.resize(static_cast<size_t>(in.gcount()));
      if (in.eof()) return std::nullopt;  // it shrank while read: what there was
    }
    // The rest: all of a file that tells no size (a pipe, a /proc file), or what one grew by.
    std::ostringstream rest;
    rest << in.rdbuf();
    if (in.bad() || (rest.fail() && in.peek() != std::ifstream::traits_type::eof())) {
      return failed();
    }
    text += std::move(rest).str();
  } catch (const std::exception& e) {
    text.clear();
    return fmt::format("{}: reading failed ({})", name, e.what());
  }
  return std::nullopt;
}

}  // namespace engine
