/*
 * Keeps an offscreen colour texture and depth buffer at one size and scales the colour onto the
 * default framebuffer at another. The constructor settles once which way that scaling goes: a
 * sampling shader, or a framebuffer blit when the shader does not build. Bind must come before
 * StretchOnto, since it creates the storage that is read there.
 */
#include "platform/render/GlSceneTarget.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"

namespace engine {
namespace {

// One triangle over the whole frame, its corners from the vertex index; the texture coordinate
// is 0..1 across the frame, so each pixel centre samples the target where a blit would.
const char* kStretchVertex = R"(
out vec2 vUv;

void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Alpha is written as 1, so whatever alpha the scene left in the target does not reach the
// window's frame.
const char* kStretchFragment = R"(
in vec2 vUv;

uniform sampler2D uScene;

out vec4 fragColor;

void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

}  // namespace

GlSceneTarget::GlSceneTarget() {
  const ShaderDialect dialect = CurrentContextDialect();
  std::string fault;
  auto program = std::make_unique<GlProgram>(ShaderHeader(dialect) + kStretchVertex,
                                             ShaderHeader(dialect) + kStretchFragment, fault);
  if (program->valid()) {
    stretch_ = std::move(program);
    // A core profile refuses to draw with no vertex array bound, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &empty_vao_);
  } else {
    log::Warn("render: the scaled 3D view stretches by blit: " + fault);
  }
}

GlSceneTarget::~GlSceneTarget() {
  Release();
  if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
}

// Zeroing the names makes a second call harmless and forces the next Bind to build everything
// again.
void GlSceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

void GlSceneTarget::Bind(int width, int height) {
  if (framebuffer_ && width == width_ && height == height_) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return;
  }
  Release();
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only mip level 0 exists. The default minifying filter expects a full mip chain and would leave
  // the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Without clamping, linear filtering at the border would mix in pixels from the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  width_ = width;
  height_ = height;
}

void GlSceneTarget::StretchOnto(int width, int height) const {
  if (!stretch_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Binding GL_FRAMEBUFFER resets the read and draw bindings together.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(stretch_->id());
  glUniform1i(stretch_->Uniform("uScene"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glBindVertexArray(empty_vao_);
  // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3). Clipping leaves exactly the frame,
  // where vUv runs from 0 to 1.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  // Depth clears obey this mask, so leaving it off would turn the next one into a no-op.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
