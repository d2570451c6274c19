#pragma once

#include <string>

namespace engine {

enum class ShaderDialect { Gl33, Gles30 };

// The scene shaders are written once; only the first lines differ between desktop GL 3.3 core
// and GLES 3.0 (phones), which also needs a default float precision.
std::string ShaderHeader(ShaderDialect dialect);
std::string SceneVertexShader(ShaderDialect dialect);
std::string SceneFragmentShader(ShaderDialect dialect);

// At most this many point and spot lights light a view (the nearest to the eye win).
constexpr int kMaxPointLights = 4;

}  // namespace engine
