#include "platform/render/RenderCommands.h"

#include <fmt/format.h>

#include "platform/app/Engine.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

ConsoleReply Screenshot(Engine& engine, const std::string& file) {
  if (file.empty()) return ConsoleReply::Error("screenshot: expected a file name");
  if (auto fault = engine.Screenshot(file)) return ConsoleReply::Error(*fault);
  return ConsoleReply::Ok();
}

ConsoleReply Stats(Engine& engine) {
  engine.Render();
  const RenderStats& s = engine.renderer().stats();
  return ConsoleReply::Ok(fmt::format("views {} draws {} instances {} triangles {}", s.views,
                                      s.draw_calls, s.instances, s.triangles));
}

}  // namespace

void RegisterRenderCommands(Engine& engine) {
  engine.console().Register(
      "screenshot", "screenshot FILE: writes the frame as a PNG",
      [&engine](const std::string& args) { return Screenshot(engine, args); });
  engine.console().Register("render-stats",
                            "render-stats: views, draw calls, instances and triangles of a frame",
                            [&engine](const std::string&) { return Stats(engine); });
}

}  // namespace engine
