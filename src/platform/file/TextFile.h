#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole of a content or settings file into `text`, or the fault: "<file>: <reason>" (missing,
// a folder, not permitted, a read error). Never throws: a stream that fails mid-read is reported.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& text);

}  // namespace engine
