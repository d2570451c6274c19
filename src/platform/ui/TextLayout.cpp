/*
 * Works out how a text is rendered, how large it comes out and where it sits in its node's rect.
 * TextStyleFor turns canvas units into pixels, MeasureText renders with that style just to read
 * the size, and PlaceText positions a block of a given size.
 */
#include "platform/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Unknown names centre the lines, just as PlaceText centres the block for them.
int WrapAlign(const std::string& alignment) {
  if (alignment == "left") return TTF_WRAPPED_ALIGN_LEFT;
  if (alignment == "right") return TTF_WRAPPED_ALIGN_RIGHT;
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextStyle TextStyleFor(const Text& text, const UiNode& node) {
  TextStyle style;
  // A size of 24 at scale 1.5 gives 36. The floor of 1 matters because FontLibrary::Get refuses
  // sizes of 0 or less.
  style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * node.scale)));
  style.bold = text.bold;
  // Cut down, not rounded, so that the wrap width never exceeds the rect: 200.7 gives 200.
  style.wrapWidth = std::max(0, static_cast<int>(node.rect.size.x));
  style.alignment = WrapAlign(text.alignment);
  return style;
}

UiRect PlaceText(const Text& text, const UiNode& node, glm::vec2 size) {
  // A text larger than the rect sticks out equally on both sides.
  glm::vec2 at = node.rect.min + (node.rect.size - size) * 0.5f;
  if (text.alignment == "left") at.x = node.rect.min.x;
  if (text.alignment == "right") at.x = node.rect.max().x - size.x;
  // Whole pixels keep the glyphs sharp.
  return {glm::floor(at), size};
}

std::optional<glm::vec2> MeasureText(FontLibrary& fonts, const std::string& text,
                                     const TextStyle& style) {
  TTF_Font* font = fonts.Get(style.pixelSize, style.bold);
  if (!font || text.empty()) return std::nullopt;
  const SDL_Color white{255, 255, 255, 255};
  // The renderer's own calls (no others: SDL2_ttf is opened on first use through its stand-ins).
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!line) return std::nullopt;
  const int width = line->w, height = line->h;
  SDL_FreeSurface(line);
  const bool one_line = text.find('\n') == std::string::npos;
  // A wrap width of 0 means no limit here.
  if (one_line && (style.wrapWidth <= 0 || width <= style.wrapWidth)) {
    return glm::vec2(static_cast<float>(width), static_cast<float>(height));
  }
  // Wrapped: as many lines as the renderer makes, each up to the wrap width.
  TTF_SetFontWrappedAlign(font, style.alignment);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                         static_cast<Uint32>(style.wrapWidth));
  if (!rendered) return std::nullopt;
  // A text 500 wide, wrapped at 300 into lines of at most 280, measures 300. With a wrap width of
  // 0 the rendered width stands.
  const glm::vec2 size{static_cast<float>(std::max(rendered->w, std::min(width, style.wrapWidth))),
                       static_cast<float>(rendered->h)};
  SDL_FreeSurface(rendered);
  return size;
}

}  // namespace engine
