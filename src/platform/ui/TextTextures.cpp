/*
 * Renders strings into GL textures with SDL_ttf and keeps them in a map keyed by style and text,
 * so an unchanged label is rendered once. Get marks the entry it returns as used; EndFrame deletes
 * entries left unmarked and clears the marks of the others. EndFrame therefore belongs after the
 * frame's last Get. Creating, evicting and destroying all call GL, so the context must be current
 * even in the destructor.
 */
#include "platform/ui/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include "platform/render/GlApi.h"

namespace engine {

TextTextures::~TextTextures() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture.id);
}

const TextTexture* TextTextures::Get(const std::string& text, const TextStyle& style) {
  if (text.empty()) return nullptr;
  // The text comes last, so a "|" inside it cannot blur the fields: "A|B" in the default style
  // gives "24|false|0|0|A|B".
  const std::string key = fmt::format("{}|{}|{}|{}|{}", style.pixelSize, style.bold,
                                      style.wrapWidth, style.alignment, text);
  auto it = entries_.find(key);
  // A failed render is stored too, with id 0, so it is not tried again while the text keeps being
  // asked for.
  if (it == entries_.end()) it = entries_.emplace(key, Entry{Render(text, style), false}).first;
  it->second.used = true;
  // The map keeps element addresses when it grows, so the pointer holds until EndFrame erases the
  // entry.
  return it->second.texture.id ? &it->second.texture : nullptr;
}

void TextTextures::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      glDeleteTextures(1, &it->second.texture.id);
      it = entries_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

TextTexture TextTextures::Render(const std::string& text, const TextStyle& style) {
  TTF_Font* font = fonts_.Get(style.pixelSize, style.bold);
  if (!font) return {};
  TTF_SetFontWrappedAlign(font, style.alignment);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = style.wrapWidth > 0
                              ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                               static_cast<Uint32>(style.wrapWidth))
                              : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!rendered) return {};
  // RGBA32 is byte order R, G, B, A on every machine: what GL_RGBA reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return {};
  TextTexture texture{0, rgba->w, rgba->h};
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL counts the row length in pixels, SDL's pitch in bytes: a pitch of 448 gives 112 pixels.
  // Padded rows would come out skewed without it.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba->pixels);
  // This setting belongs to the context and would distort later uploads if left.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // The default minifying filter needs mipmaps, and only level 0 is uploaded.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace engine
