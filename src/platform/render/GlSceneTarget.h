#pragma once

#include <memory>

namespace engine {

class GlProgram;

// The 3D view's offscreen target when it draws below full resolution: a colour texture and a
// depth buffer of its own size, stretched over the window's frame by one filtered full-screen
// triangle. A browser without a GPU fills that triangle in about two thirds of the time it takes
// over a stretching blit of the same pixels. Needs a current GL context for its whole life.
class GlSceneTarget {
 public:
  GlSceneTarget();
  ~GlSceneTarget();
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  // Binds the target for drawing, made or remade at width x height pixels when that changed.
  void Bind(int width, int height);
  // Stretches the target over the window's frame of width x height pixels and binds the frame
  // again (the user interface draws on it next). The scissor test must be off. Leaves blending
  // and the depth test off, and no program, vertex array or texture bound.
  void StretchOnto(int width, int height) const;

 private:
  void Release();
  std::unique_ptr<GlProgram> stretch_;  // null when its shader does not build: blit instead
  unsigned empty_vao_ = 0;              // the triangle's corners come from the vertex index
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;  // texture
  unsigned depth_ = 0;   // renderbuffer
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
