#pragma once

#include <string>
#include <unordered_map>

#include "platform/ui/FontLibrary.h"

namespace engine {

// A text rendered into a GL texture: white glyphs whose alpha the shader tints.
struct TextTexture {
  unsigned id = 0;
  int width = 0;   // pixels
  int height = 0;  // pixels
};

struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  int wrapWidth = 0;  // pixels, 0 for one line
  int alignment = 0;  // SDL_ttf's TTF_WRAPPED_ALIGN_*
};

// Rendered texts, kept while they are drawn. A text that changes (a typing typewriter) makes a
// new texture; the old one goes at the end of the frame that stopped drawing it.
class TextTextures {
 public:
  TextTextures() = default;
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // nullptr when the font is missing or the text is empty.
  const TextTexture* Get(const std::string& text, const TextStyle& style);
  void EndFrame();

 private:
  struct Entry {
    TextTexture texture;
    bool used = false;
  };
  TextTexture Render(const std::string& text, const TextStyle& style);
  FontLibrary fonts_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
