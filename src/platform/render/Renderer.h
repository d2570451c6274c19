#pragma once

#include <functional>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderScale.h"

namespace engine {

struct RenderStats {
  int views = 0;
  int draw_calls = 0;  // one per batch that has instances
  int instances = 0;
  long long triangles = 0;
  int scene_width = 0;  // pixels of the 3D target (the frame's at a render scale of 1)
  int scene_height = 0;
  int frame_width = 0;  // pixels of the frame the user interface was drawn on
  int frame_height = 0;
};

// Draws frames. The GL renderer draws into the window's context; the null renderer keeps the
// same accounting for headless runs and tests, and has no pixels.
class Renderer {
 public:
  // Runs after the 3D pass of a frame, on a full-frame viewport with depth testing off and
  // alpha blending on: the user interface draws its canvases here. Sizes in pixels.
  using OverlayPass = std::function<void(int width, int height)>;

  virtual ~Renderer() = default;
  virtual const char* name() const = 0;
  // Size of the frame in pixels (the window's drawable size; resizes show here).
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Draws every view of the frame, then the overlays in the order they were added.
  virtual void Draw(const RenderFrame& frame) = 0;
  // The last drawn frame, rows top to bottom; empty when the renderer has no pixels.
  virtual Image ReadFrame() = 0;
  const RenderStats& stats() const { return stats_; }
  // The 3D view's resolution: a setting of the player's, or the automatic choice.
  RenderScale& render_scale() { return render_scale_; }
  const RenderScale& render_scale() const { return render_scale_; }

  void AddOverlay(std::string name, OverlayPass pass);
  void RemoveOverlay(const std::string& name);

 protected:
  // What the frame draws, on a 3D target of scene_width x scene_height and a frame of width x
  // height pixels.
  RenderStats Count(const RenderFrame& frame, int width, int height) const;
  void DrawOverlays(int width, int height) const;
  RenderStats stats_;
  RenderScale render_scale_;

 private:
  std::vector<std::pair<std::string, OverlayPass>> overlays_;
};

}  // namespace engine
