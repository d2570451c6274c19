#pragma once

#include <string>

#include "platform/render/ShaderSource.h"

namespace engine {

// The canvas shader: one quad per element, its shape (plain, rounded, circle, gradient, text)
// drawn in the fragment stage so that no sprite images are needed. Pixel coordinates in,
// origin top-left.
std::string UiVertexShader(ShaderDialect dialect);
std::string UiFragmentShader(ShaderDialect dialect);

// Values of the shader's uShape.
enum class UiShape { Rect = 0, Rounded = 1, Circle = 2, Gradient = 3, Text = 4 };

}  // namespace engine
