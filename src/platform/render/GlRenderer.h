#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/Renderer.h"

namespace engine {

class GlMeshCache;
class GlProgram;
class GlSceneTarget;

// Draws frames with OpenGL 3.3 core into the current context: per view a clear, then one
// instanced draw call per batch (at the render scale), then the overlays (at full resolution).
class GlRenderer : public Renderer {
 public:
  using SizeSource = std::function<std::pair<int, int>()>;  // drawable size in pixels

  // Needs the window's context current. Returns nullptr (with the fault) when the shaders
  // do not build.
  static std::unique_ptr<GlRenderer> Create(SizeSource size, std::string& fault);
  ~GlRenderer() override;

  const char* name() const override { return "gl"; }
  int width() const override { return size_().first; }
  int height() const override { return size_().second; }
  void Draw(const RenderFrame& frame) override;
  Image ReadFrame() override;

 private:
  struct Uniforms;
  GlRenderer(SizeSource size, std::unique_ptr<GlProgram> program);
  void DrawView(const RenderView& view, int width, int height);
  void SetViewUniforms(const RenderView& view);
  void DrawInstances(const engine::DrawBatch& batch, size_t first_instance);

  SizeSource size_;
  std::unique_ptr<GlProgram> program_;
  std::unique_ptr<GlMeshCache> cache_;
  std::unique_ptr<GlSceneTarget> scene_target_;  // used below a render scale of 1
  std::unique_ptr<Uniforms> uniforms_;
  size_t instance_capacity_ = 0;  // instances the GPU buffer holds
};

}  // namespace engine
