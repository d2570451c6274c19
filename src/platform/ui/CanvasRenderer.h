#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/ui/CanvasLayout.h"
#include "platform/ui/TextTextures.h"

namespace engine {

class GlProgram;
class TextureLibrary;
struct Texture;
class World;

// Draws every canvas of the world over the frame, in GL 3.3 core (the shader source also builds
// for GLES 3.0). Needs the window's GL context current for its whole life; headless runs make
// none and draw nothing.
class CanvasRenderer {
 public:
  // nullptr with `fault` set when the shader does not build.
  static std::unique_ptr<CanvasRenderer> Create(std::string& fault);
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Draws on the current framebuffer of `width` x `height` pixels.
  void Draw(const World& world, int width, int height);

 private:
  CanvasRenderer(std::unique_ptr<GlProgram> program);
  void DrawImage(const UiNode& node, TextureLibrary* textures);
  // The GL copy of a library picture, made on first use.
  unsigned PictureTexture(const Texture& texture);
  void DrawText(const UiNode& node);
  void DrawQuad(const UiRect& rect, glm::vec2 local_min, glm::vec2 local_max);

  std::unique_ptr<GlProgram> program_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  int u_screen_ = -1, u_shape_ = -1, u_color_ = -1, u_size_ = -1, u_radius_ = -1, u_glyphs_ = -1;
  TextTextures texts_;
  std::unordered_map<uint64_t, unsigned> pictures_;  // library texture id to GL texture
};

}  // namespace engine
