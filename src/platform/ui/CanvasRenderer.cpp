/*
 * Draws the laid-out canvas nodes as quads, images and texts alike, through one shader program.
 * Draw sets the GL state once and then takes the nodes in layout order, image before text, so
 * later nodes cover earlier ones and an object's text lies over its own image. DrawImage and
 * DrawText share the vertex buffer and texture unit 0, and each sets shape, colour and size before
 * it hands its corners to DrawQuad.
 */
#include "platform/ui/CanvasRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiShaders.h"

namespace engine {
namespace {

// The match is exact and case-sensitive; any other name, the empty one included, draws as a plain
// rectangle.
UiShape ShapeOf(const std::string& sprite) {
  if (sprite == "rounded") return UiShape::Rounded;
  if (sprite == "circle") return UiShape::Circle;
  if (sprite == "gradient") return UiShape::Gradient;
  return UiShape::Rect;
}

Color Multiply(Color a, const Color& b) {
  a.r *= b.r;
  a.g *= b.g;
  a.b *= b.b;
  a.a *= b.a;
  return a;
}

}  // namespace

// The dialect is read from the current context, so that context must be current before this is
// called.
std::unique_ptr<CanvasRenderer> CanvasRenderer::Create(std::string& fault) {
  const ShaderDialect dialect = CurrentContextDialect();
  auto program =
      std::make_unique<GlProgram>(UiVertexShader(dialect), UiFragmentShader(dialect), fault);
  if (!program->valid()) {
    fault = "canvases: " + fault;
    return nullptr;
  }
  // The constructor is private, out of reach of std::make_unique, hence the plain new.
  return std::unique_ptr<CanvasRenderer>(new CanvasRenderer(std::move(program)));
}

CanvasRenderer::CanvasRenderer(std::unique_ptr<GlProgram> program) : program_(std::move(program)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Room for six vertices of four floats, 96 bytes, allocated once. DrawQuad overwrites exactly
  // this much, so its array and this size must change together.
  glBufferData(GL_ARRAY_BUFFER, 6 * 4 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  // Each vertex is x, y in pixels and then the local x, y, so the second pair starts 8 bytes into
  // a 16-byte stride.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
  u_screen_ = program_->Uniform("uScreen");
  u_shape_ = program_->Uniform("uShape");
  u_color_ = program_->Uniform("uColor");
  u_size_ = program_->Uniform("uSize");
  u_radius_ = program_->Uniform("uRadius");
  u_glyphs_ = program_->Uniform("uGlyphs");
}

// These calls need the GL context still current, so the renderer must go before the window's
// context does.
CanvasRenderer::~CanvasRenderer() {
  for (const auto& [id, texture] : pictures_) glDeleteTextures(1, &texture);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void CanvasRenderer::Draw(const World& world, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const std::vector<UiNode> nodes =
      LayoutCanvases(world, glm::vec2(static_cast<float>(width), static_cast<float>(height)));
  glViewport(0, 0, width, height);
  // Nodes overlap by drawing order alone, so a depth test could hide them. This state is not
  // restored at the end: whoever draws next sets its own.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that blending does not thin out the framebuffer's alpha: a
  // half-transparent quad over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would
  // give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_->id());
  glUniform2f(u_screen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(u_glyphs_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  for (const UiNode& node : nodes) {
    if (node.alpha <= 0.0f) continue;
    DrawImage(node, world.services().textures);
    DrawText(node);
  }
  glBindVertexArray(0);
  texts_.EndFrame();
}

// Uploads a picture once and finds it by library id afterwards, so new pixels under a known id
// would not show. A found texture is not bound here, which is why the caller binds the result
// itself.
unsigned CanvasRenderer::PictureTexture(const Texture& texture) {
  if (auto found = pictures_.find(texture.id); found != pictures_.end()) return found->second;
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.image.width, texture.image.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture.image.rgba.data());
  // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line the
  // texture would be incomplete and not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  pictures_[texture.id] = id;
  return id;
}

void CanvasRenderer::DrawImage(const UiNode& node, TextureLibrary* textures) {
  const auto* image = node.object->GetComponent<UiImage>();
  if (!image || !image->enabled()) return;
  Color color = image->color;
  // A disabled button leaves the image in its own colour; an enabled one multiplies its tint in,
  // channel by channel.
  if (const auto* button = node.object->GetComponent<Button>(); button && button->enabled()) {
    color = Multiply(color, button->Tint());
  }
  color.a *= node.alpha;
  const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f || color.a <= 0.0f) return;
  // With no library, no texture name, no such picture or no pixels, the image falls back to the
  // shape its sprite names.
  const Texture* picture =
      textures && !image->texture.empty() ? textures->Find(image->texture) : nullptr;
  if (picture && !picture->image.rgba.empty()) {
    // The text shape samples its texture as RGBA times the colour: a picture draws the same way.
    glUniform1i(u_shape_, static_cast<int>(UiShape::Text));
    glBindTexture(GL_TEXTURE_2D, PictureTexture(*picture));
  } else {
    glUniform1i(u_shape_, static_cast<int>(ShapeOf(image->sprite)));
  }
  glUniform4f(u_color_, color.r, color.g, color.b, color.a);
  glUniform2f(u_size_, node.rect.size.x, node.rect.size.y);
  glUniform1f(u_radius_, image->cornerRadius * node.scale);
  // Rect and local coordinates are cut by the same fraction, so a part-filled image is cropped,
  // not squeezed; the size uniform above keeps the full size.
  UiRect shown = node.rect;
  glm::vec2 local_min{0.0f}, local_max{1.0f};
  if (image->fillDirection == "vertical") {
    // Vertical bars fill from the bottom up.
    shown.size.y *= fill;
    // A rect from y 40 to 140 filled to 0.25 is 25 high, starts at 140 - 25 = 115 and shows local
    // y from 0.75 to 1.
    shown.min.y = node.rect.max().y - shown.size.y;
    local_min.y = 1.0f - fill;
  } else {
    // Every direction other than "vertical" fills from the left: 200 pixels at 0.25 draw 50, with
    // local x from 0 to 0.25.
    shown.size.x *= fill;
    local_max.x = fill;
  }
  DrawQuad(shown, local_min, local_max);
}

void CanvasRenderer::DrawText(const UiNode& node) {
  const auto* text = node.object->GetComponent<Text>();
  if (!text || !text->enabled() || text->text.empty()) return;
  const TextTexture* texture = texts_.Get(text->text, TextStyleFor(*text, node));
  if (!texture) return;
  const glm::vec2 size{static_cast<float>(texture->width), static_cast<float>(texture->height)};
  const glm::vec2 at = PlaceText(*text, node, size).min;
  glUniform1i(u_shape_, static_cast<int>(UiShape::Text));
  // The texture cache is not told the colour; it is applied here, together with the node's fade.
  glUniform4f(u_color_, text->color.r, text->color.g, text->color.b, text->color.a * node.alpha);
  glUniform2f(u_size_, size.x, size.y);
  glBindTexture(GL_TEXTURE_2D, texture->id);
  DrawQuad({at, size}, glm::vec2(0.0f), glm::vec2(1.0f));
}

// Two triangles sharing the diagonal from the top-left to the bottom-right corner. The program and
// vao_ must already be bound, as Draw does before its loop.
void CanvasRenderer::DrawQuad(const UiRect& rect, glm::vec2 local_min, glm::vec2 local_max) {
  const glm::vec2 a = rect.min, b = rect.max();
  const std::array<float, 24> vertices = {
      a.x, a.y, local_min.x, local_min.y, b.x, a.y, local_max.x, local_min.y,
      b.x, b.y, local_max.x, local_max.y, a.x, a.y, local_min.x, local_min.y,
      b.x, b.y, local_max.x, local_max.y, a.x, b.y, local_min.x, local_max.y,
  };
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices.data());
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace engine
