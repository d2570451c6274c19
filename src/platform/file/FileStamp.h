#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {

// What tells a file that changed from one that did not, without reading it: its size and its
// modification time. A content file kept parsed in memory is used again only while its stamp
// is the same.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  bool operator==(const FileStamp&) const = default;
};

// The file's stamp; nullopt when it cannot be read (gone, unreadable), so nothing is kept for it.
inline std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
  std::error_code size_error, time_error;
  const FileStamp stamp{std::filesystem::file_size(file, size_error),
                        std::filesystem::last_write_time(file, time_error)};
  if (size_error || time_error) return std::nullopt;
  return stamp;
}

}  // namespace engine
