#pragma once

namespace engine {

// The 3D view's offscreen target when it draws below full resolution: colour and depth of its
// own size, stretched over the window's frame by a filtered blit. Needs a current GL context
// for its whole life.
class GlSceneTarget {
 public:
  GlSceneTarget() = default;
  ~GlSceneTarget();
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  // Binds the target for drawing, made or remade at width x height pixels when that changed.
  void Bind(int width, int height);
  // Stretches the target over the window's frame of width x height pixels and binds the frame
  // again (the user interface draws on it next). The scissor test must be off.
  void StretchOnto(int width, int height) const;

 private:
  void Release();
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;  // renderbuffers
  unsigned depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
