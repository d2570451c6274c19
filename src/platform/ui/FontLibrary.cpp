/*
 * Opens fonts through SDL2_ttf and keeps them by pixel size and weight. Get looks among the kept
 * fonts first, then for the file of that weight, and calls Find only when that weight has not been
 * looked up yet.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include "platform/log/Log.h"

namespace engine {
FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) {
    fault_ = fmt::format("text: SDL2_ttf cannot start ({}); texts are not drawn", TTF_GetError());
    log::Error(*fault_);
    return;
  }
  ready_ = true;
}

// Fonts must be closed while SDL2_ttf is still running, so TTF_Quit comes last.
FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixel_size, bool bold) {
  if (!ready_ || pixel_size <= 0) return nullptr;
  const auto key = std::make_pair(pixel_size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!files_.count(bold)) {
    auto found = Find(bold);
    if (auto* missing = std::get_if<std::string>(&found)) {
      if (!fault_) log::Error(*missing);
      fault_ = *missing;
      // The empty path records the failure, so other sizes of this weight do not search again.
      files_[bold] = std::filesystem::path();
    } else {
      files_[bold] = std::get<std::filesystem::path>(found);
    }
  }
  TTF_Font* font = nullptr;
  if (!files_[bold].empty()) {
    font = TTF_OpenFont(files_[bold].c_str(), pixel_size);
    if (!font)
      log::Error(fmt::format("text: cannot open {} ({})", files_[bold].string(), TTF_GetError()));
  }
  // A null is kept too: a font that failed to open is neither retried nor logged again each frame.
  fonts_[key] = font;
  return font;
}

}  // namespace engine
