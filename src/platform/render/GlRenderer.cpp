/*
 * Draws a finished RenderFrame with one shader program and instanced draw calls. Draw takes the
 * frame size, renders each view into its own rectangle, directly or through a smaller scene
 * target, and then resets the GL state for the overlays. For each view the instances of all
 * batches are packed into the cache's shared buffer, the view's uniforms are set, and each batch
 * is drawn from its own stretch of that buffer. GL state carries over from one step to the next,
 * so the order of calls matters throughout.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>

#include "platform/render/GlApi.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlSceneTarget.h"
#include "platform/render/ShaderSource.h"

namespace engine {

// Uniform locations, looked up once from the linked program. The names must match the shader
// source: a misspelt one yields -1, and its value is then dropped by GL without an error.
struct GlRenderer::Uniforms {
  int view_projection, eye, sun_direction, sun_color, ambient, fog_color, fog_range;
  int light_count, light_position, light_direction, light_color;
  int unlit, textured, texture, grade, grading, grade_tint;

  explicit Uniforms(const GlProgram& p)
      : view_projection(p.Uniform("uViewProjection")),
        eye(p.Uniform("uEye")),
        sun_direction(p.Uniform("uSunDirection")),
        sun_color(p.Uniform("uSunColor")),
        ambient(p.Uniform("uAmbient")),
        fog_color(p.Uniform("uFogColor")),
        fog_range(p.Uniform("uFogRange")),
        light_count(p.Uniform("uLightCount")),
        light_position(p.Uniform("uLightPosition")),
        light_direction(p.Uniform("uLightDirection")),
        light_color(p.Uniform("uLightColor")),
        unlit(p.Uniform("uUnlit")),
        textured(p.Uniform("uTextured")),
        texture(p.Uniform("uTexture")),
        grade(p.Uniform("uGrade")),
        grading(p.Uniform("uGrading")),
        grade_tint(p.Uniform("uGradeTint")) {}
};

namespace {

// The clear colour goes through the same grading as the geometry, so a graded sky matches.
glm::vec4 GradeColor(glm::vec4 c, const Grading& g) {
  if (!g.enabled) return c;
  // Exposure and tint scale the colour, contrast stretches it around 0.5, and saturation moves it
  // away from or towards its grey. With exposure 1.1, contrast 1.15 and a white tint, a grey of
  // 0.5 becomes 0.55 and then 0.5575. A saturation above 1 extrapolates beyond the colour, so the
  // clamp comes last.
  glm::vec3 rgb = glm::vec3(c) * g.exposure * g.tint;
  rgb = (rgb - 0.5f) * g.contrast + 0.5f;
  const float grey = glm::dot(rgb, glm::vec3(0.299f, 0.587f, 0.114f));
  rgb = glm::clamp(glm::mix(glm::vec3(grey), rgb, g.saturation), 0.0f, 1.0f);
  return {rgb, c.a};
}

}  // namespace

// Needs a current GL context. The program is built first, so a shader failure returns null with
// the log in fault, and no renderer is made around an empty program.
std::unique_ptr<GlRenderer> GlRenderer::Create(SizeSource size, std::string& fault) {
  const ShaderDialect dialect = CurrentContextDialect();
  auto program =
      std::make_unique<GlProgram>(SceneVertexShader(dialect), SceneFragmentShader(dialect), fault);
  if (!program->valid()) return nullptr;
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(size), std::move(program)));
}

// Members are initialised in the order of their declaration, so program_ must be declared before
// uniforms_, which reads it here.
GlRenderer::GlRenderer(SizeSource size, std::unique_ptr<GlProgram> program)
    : size_(std::move(size)),
      program_(std::move(program)),
      cache_(std::make_unique<GlMeshCache>()),
      scene_target_(std::make_unique<GlSceneTarget>()),
      uniforms_(std::make_unique<Uniforms>(*program_)) {}

GlRenderer::~GlRenderer() = default;

// At a render scale of 1 the views draw straight into the window's frame; below it, into the
// scene target, which is then stretched over the frame. The overlays always draw on the frame,
// at its full resolution.
void GlRenderer::Draw(const RenderFrame& frame) {
  const auto [width, height] = size_();
  // The scene size comes out of the statistics, so they must be counted before any view is drawn.
  stats_ = Count(frame, width, height);
  const int scene_width = stats_.scene_width, scene_height = stats_.scene_height;
  const bool scaled = scene_width != width || scene_height != height;
  if (scaled) scene_target_->Bind(scene_width, scene_height);
  // glClear ignores the viewport but obeys the scissor, which keeps one view's clear from wiping
  // the views around it. The test goes off again after the loop, so that the last view's rectangle
  // does not cut the overlays.
  glEnable(GL_SCISSOR_TEST);
  for (const RenderView& view : frame.views) DrawView(view, scene_width, scene_height);
  glDisable(GL_SCISSOR_TEST);
  if (scaled) scene_target_->StretchOnto(width, height);
  glBindVertexArray(0);
  // The views leave their own viewport, depth test, culling and clockwise front face behind.
  // Overlays need the whole frame, and they blend over it in the order they are drawn.
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawOverlays(width, height);
}

void GlRenderer::DrawView(const RenderView& view, int width, int height) {
  // Fractions become whole pixels, counted from the bottom left: a viewport of 0.75, 0.75, 0.25,
  // 0.25 in a 1280 x 720 frame gives x 960, y 540, w 320 and h 180. A view that rounds to no width
  // or height is skipped together with its clear.
  const int x = static_cast<int>(std::lround(view.viewport.x * static_cast<float>(width)));
  const int y = static_cast<int>(std::lround(view.viewport.y * static_cast<float>(height)));
  const int w = static_cast<int>(std::lround(view.viewport.z * static_cast<float>(width)));
  const int h = static_cast<int>(std::lround(view.viewport.w * static_cast<float>(height)));
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // The depth mask also governs glClear, so it must be on before the depth buffer is cleared.
  glDepthMask(GL_TRUE);
  if (view.clear == ClearMode::Color) {
    const glm::vec4 c = GradeColor(view.clear_color, view.grading);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (view.clear == ClearMode::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // Checked after the clear, so a view without geometry still clears its rectangle.
  if (!view.draws_geometry) return;

  size_t total = 0;
  for (const engine::DrawBatch& batch : view.batches) total += batch.instances.size();
  if (total == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, cache_->instance_buffer());
  // The capacity only grows: after a view of 500 instances, one of 200 still allocates room for
  // 500.
  if (total > instance_capacity_) instance_capacity_ = total;
  // Orphan the buffer each view so the driver need not wait on the last view's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_ * sizeof(DrawInstance)),
               nullptr, GL_STREAM_DRAW);
  // The batches are laid end to end in the order of view.batches, and the draw loop below relies
  // on that same order.
  GLintptr offset = 0;
  for (const engine::DrawBatch& batch : view.batches) {
    const auto size = static_cast<GLsizeiptr>(batch.instances.size() * sizeof(DrawInstance));
    if (size > 0) glBufferSubData(GL_ARRAY_BUFFER, offset, size, batch.instances.data());
    offset += size;
  }

  glUseProgram(program_->id());
  SetViewUniforms(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise seen from outside; the view mirrors Z (scenes use +Z forward),
  // which turns that clockwise on screen.
  glFrontFace(GL_CW);
  // Draw turns blending on for the overlays, so it has to be switched off again for the geometry
  // of the next frame.
  glDisable(GL_BLEND);
  // Counts instances, not bytes: batches of 3, 5 and 2 start at 0, 3 and 8. A batch that
  // DrawInstances skips still advances the count, since its instances were uploaded too.
  size_t first = 0;
  for (const engine::DrawBatch& batch : view.batches) {
    DrawInstances(batch, first);
    first += batch.instances.size();
  }
}

// Uniforms go to the program in use, so glUseProgram must come first.
void GlRenderer::SetViewUniforms(const RenderView& view) {
  const Uniforms& u = *uniforms_;
  const glm::mat4 view_projection = view.projection * view.view;
  glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
  glUniform3fv(u.eye, 1, glm::value_ptr(view.eye));
  const Lighting& l = view.lighting;
  const glm::vec3 sun = glm::normalize(l.sun_direction);
  glUniform3fv(u.sun_direction, 1, glm::value_ptr(sun));
  glUniform3fv(u.sun_color, 1, glm::value_ptr(l.sun_color));
  glUniform3fv(u.ambient, 1, glm::value_ptr(l.ambient));
  glUniform3fv(u.fog_color, 1, glm::value_ptr(l.fog_color));
  glUniform2f(u.fog_range, l.fog_start, l.fog_end);
  // Lights past kMaxPointLights are left out, so those early in the list win.
  const int count = std::min(static_cast<int>(l.lights.size()), kMaxPointLights);
  glm::vec4 positions[kMaxPointLights], directions[kMaxPointLights];
  glm::vec3 colors[kMaxPointLights];
  for (int i = 0; i < count; ++i) {
    const PointLight& p = l.lights[static_cast<size_t>(i)];
    // The fourth component carries the range, held to at least 0.01 so that the shader never
    // receives zero.
    positions[i] = glm::vec4(p.position, std::max(p.range, 0.01f));
    directions[i] = glm::vec4(glm::normalize(p.direction), p.cos_cutoff);
    colors[i] = p.color;
  }
  glUniform1i(u.light_count, count);
  // Entries from count onwards were never filled, so only count of them are sent, and none at all
  // when there are no lights.
  if (count > 0) {
    glUniform4fv(u.light_position, count, glm::value_ptr(positions[0]));
    glUniform4fv(u.light_direction, count, glm::value_ptr(directions[0]));
    glUniform3fv(u.light_color, count, glm::value_ptr(colors[0]));
  }
  const Grading& g = view.grading;
  glUniform1i(u.grade, g.enabled ? 1 : 0);
  glUniform4f(u.grading, g.exposure, g.contrast, g.saturation, 0);
  glUniform3fv(u.grade_tint, 1, glm::value_ptr(g.tint));
  // Texture unit 0 is the one DrawInstances binds to.
  glUniform1i(u.texture, 0);
}

void GlRenderer::DrawInstances(const engine::DrawBatch& batch, size_t first_instance) {
  if (batch.instances.empty() || !batch.mesh || batch.mesh->data.indices.empty()) return;
  const GlMeshCache::GpuMesh& mesh = cache_->Get(*batch.mesh);
  glBindVertexArray(mesh.vao);
  // This binding is not part of the vertex array, and Get changes it only when it uploads a mesh,
  // so it is set here for PointInstances to capture.
  glBindBuffer(GL_ARRAY_BUFFER, cache_->instance_buffer());
  GlMeshCache::PointInstances(first_instance);
  glUniform1i(uniforms_->unlit, batch.unlit ? 1 : 0);
  glUniform1i(uniforms_->textured, batch.texture ? 1 : 0);
  if (batch.texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->Texture(*batch.texture));
  }
  glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.instances.size()));
}

Image GlRenderer::ReadFrame() {
  const auto [width, height] = size_();
  Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  if (width <= 0 || height <= 0) return {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> bottom_up(image.rgba.size());
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  const size_t row = static_cast<size_t>(width) * 4;
  // GL returns the bottom row first while the image starts at the top, so the rows are flipped:
  // with a height of 3, row 0 is copied from row 2.
  for (int y = 0; y < height; ++y) {
    std::copy_n(bottom_up.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                image.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
  }
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // a frame is opaque
  return image;
}

}  // namespace engine
