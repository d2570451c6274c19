#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/render/Image.h"

namespace engine {

// What a decoded picture may be: fetched pictures are outside input, so the size is checked
// from the header before any pixel is decoded.
struct ImageLimits {
  int maxSide = 1024;  // pixels, either way
};

// PNG, JPEG, BMP, GIF (first frame) or TGA bytes as RGBA, or why not (naming `source`).
std::variant<Image, std::string> DecodeImage(std::string_view bytes, const ImageLimits& limits,
                                             const std::string& source);

}  // namespace engine
