#pragma once

#include <string>
#include <variant>

#include "platform/render/Model.h"

namespace engine {

// Reads a model file:
//   {"name": "bus", "parts": [{"name": "body", "shape": "box", "position": [0, 1.6, 0],
//     "rotation": [0, 0, 0], "size": [2.5, 2.2, 11], "color": "#f2c21a"}, ...]}
// Only "parts" and each part's "shape" are required; colours are "#rrggbb", [r, g, b] or
// [r, g, b, a] with channels 0..1. A fault names the source, the key and what was expected.
std::variant<Model, std::string> ParseModel(const std::string& text, const std::string& source);

}  // namespace engine
