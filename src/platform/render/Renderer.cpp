/*
 * Keeps the named overlay passes and tallies what a frame draws from its CPU data alone, without
 * touching the GPU.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <tuple>

namespace engine {

void Renderer::AddOverlay(std::string name, OverlayPass pass) {
  // Names stay unique: adding one again replaces its pass and moves it to the end, so it draws
  // after the others.
  RemoveOverlay(name);
  overlays_.emplace_back(std::move(name), std::move(pass));
}

void Renderer::RemoveOverlay(const std::string& name) {
  std::erase_if(overlays_, [&](const auto& overlay) { return overlay.first == name; });
}

void Renderer::DrawOverlays(int width, int height) const {
  for (const auto& [name, pass] : overlays_) pass(width, height);
}

RenderStats Renderer::Count(const RenderFrame& frame, int width, int height) const {
  RenderStats stats;
  std::tie(stats.scene_width, stats.scene_height) = render_scale_.TargetSize(width, height);
  stats.frame_width = width;
  stats.frame_height = height;
  for (const RenderView& view : frame.views) {
    ++stats.views;
    if (!view.draws_geometry) continue;
    for (const DrawBatch& batch : view.batches) {
      if (batch.instances.empty() || !batch.mesh) continue;
      ++stats.draw_calls;
      stats.instances += static_cast<int>(batch.instances.size());
      // Widened before multiplying so a large product does not overflow int: 12 triangles in 200
      // instances add 2400.
      stats.triangles += static_cast<long long>(batch.mesh->data.triangleCount()) *
                         static_cast<long long>(batch.instances.size());
    }
  }
  return stats;
}

}  // namespace engine
