#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole of a content or settings file into `text`, or the fault: "<file>: <reason>" (missing,
// a folder, not permitted, a read error). Never throws: a stream that fails mid-read is reported.
// `shown` names the file in the fault when it is known by a shorter name (as authored).
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& text,
                                        const std::string& shown = {});

}  // namespace engine
