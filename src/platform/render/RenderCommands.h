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
  std::function<RenderScale&()> render_scale;
  std::function<std::optional<std::string>(const std::filesystem::path&)> screenshot;
};

// "screenshot FILE" (draws a frame and writes it as a PNG) and "render-stats" (what the last
// frame drew: views, draw calls, instances), "render-scale [auto|SCALE]" (the 3D view's
// resolution: sets it, draws a frame and says what it drew at: "auto 0.60 scene 1404x648 frame
// 2340x1080", the user interface being drawn on the whole frame).
void RegisterRenderCommands(Console& console, RenderCommandHost host);

}  // namespace engine
