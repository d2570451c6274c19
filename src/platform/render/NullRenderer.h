#pragma once

#include "platform/render/Renderer.h"

namespace engine {

// The headless twin: counts what a frame would draw and draws nothing. Overlays do not run:
// there is no frame to draw them on.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(int width = 1280, int height = 720) : width_(width), height_(height) {}
  const char* name() const override { return "null"; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Draw(const RenderFrame& frame) override { stats_ = Count(frame, width_, height_); }
  Image ReadFrame() override { return {}; }

 private:
  int width_;
  int height_;
};

}  // namespace engine
