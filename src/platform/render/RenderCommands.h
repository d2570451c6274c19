#pragma once

namespace engine {

class Engine;

// "screenshot FILE" (draws a frame and writes it as a PNG) and "render-stats" (what the last
// frame drew: views, draw calls, instances).
void RegisterRenderCommands(Engine& engine);

}  // namespace engine
