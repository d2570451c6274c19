/*
 * Turns console text into calls on the app's render host, and the results or faults into one-line
 * replies. The statistics and scale commands both draw a frame through the host first, so their
 * numbers describe that frame and not an earlier one.
 */
#include "platform/render/RenderCommands.h"

#include <fmt/format.h>

#include <memory>

#include "platform/console/Console.h"

namespace engine {
namespace {

ConsoleReply Screenshot(const RenderCommandHost& host, const std::string& file) {
  if (file.empty()) return ConsoleReply::Error("screenshot: expected a file name");
  if (auto fault = host.screenshot(file)) return ConsoleReply::Error(*fault);
  return ConsoleReply::Ok();
}

ConsoleReply Stats(const RenderCommandHost& host) {
  const RenderStats s = host.draw();
  return ConsoleReply::Ok(fmt::format("views {} draws {} instances {} triangles {}", s.views,
                                      s.draw_calls, s.instances, s.triangles));
}

ConsoleReply Scale(const RenderCommandHost& host, const std::string& args) {
  if (!args.empty()) {
    const std::optional<RenderScale> asked = RenderScale::Parse(args);
    // A bad argument returns here, before the setting is touched or a frame is drawn.
    if (!asked) {
      return ConsoleReply::Error(
          fmt::format("render-scale: expected auto or a scale from {} to {}, got \"{}\"",
                      RenderScale::kLowest, RenderScale::kHighest, args));
    }
    // Apply takes only the mode and scale, so the device memory set earlier survives; assigning
    // the parsed object would reset it to unknown. Asking for auto again also restarts the
    // frame-time measurement.
    host.render_scale().Apply(*asked);
  }
  const RenderStats s = host.draw();
  return ConsoleReply::Ok(fmt::format(
      "{} scene {}x{} frame {}x{}", host.render_scale().Describe(s.frame_width, s.frame_height),
      s.scene_width, s.scene_height, s.frame_width, s.frame_height));
}

}  // namespace

void RegisterRenderCommands(Console& console, RenderCommandHost host) {
  // The handlers share one host, which lives as long as any of them is kept.
  auto shared = std::make_shared<const RenderCommandHost>(std::move(host));
  console.Register("screenshot", "screenshot FILE: writes the frame as a PNG",
                   [shared](const std::string& args) { return Screenshot(*shared, args); });
  console.Register("render-stats",
                   "render-stats: views, draw calls, instances and triangles of a frame",
                   [shared](const std::string&) { return Stats(*shared); });
  console.Register("render-scale",
                   "render-scale [auto|SCALE]: the 3D view's resolution (0.5 to 1 of the frame's)",
                   [shared](const std::string& args) { return Scale(*shared, args); });
}

}  // namespace engine
