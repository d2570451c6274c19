#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace engine {

// Encodes an RGBA image as a compressed PNG (stb's writer); empty for an empty image.
std::vector<uint8_t> EncodePng(const Image& image);
// Writes the PNG; returns the fault (with the path) when the file cannot be written.
std::optional<std::string> WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace engine
