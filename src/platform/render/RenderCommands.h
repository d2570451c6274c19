#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class Console;

// What the render commands ask of the app: draw a frame and say what it drew, and draw one into
// a PNG file (the fault when it could not).
struct RenderCommandHost {
  std::function<RenderStats()> draw;
  std::function<std::optional<std::string>(const std::filesystem::path&)> screenshot;
};

// "screenshot FILE" (draws a frame and writes it as a PNG) and "render-stats" (what the last
// frame drew: views, draw calls, instances).
void RegisterRenderCommands(Console& console, RenderCommandHost host);

}  // namespace engine
