#pragma once

#include <memory>

#include "platform/render/Renderer.h"

namespace engine {

class SdlWindow;

// The GL renderer drawing into `window`, or the null twin when there is no window (or its
// shaders do not build, which is logged).
std::unique_ptr<Renderer> OpenRenderer(SdlWindow* window);

}  // namespace engine
