#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

struct _TTF_Font;

namespace engine {

// DejaVu Sans at the pixel sizes the canvases ask for, opened once each through SDL2_ttf.
// The font is found at run time: on the desktop through fontconfig, then at the Debian path
// (DesktopFontFiles.cpp); on the web among the page's own files (BrowserFontFiles.cpp).
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font file, or what is missing and how to get it.
  static std::variant<std::filesystem::path, std::string> Find(bool bold);

  // nullptr when the font cannot be opened (the reason is logged once).
  _TTF_Font* Get(int pixel_size, bool bold);
  const std::optional<std::string>& fault() const { return fault_; }

 private:
  bool ready_ = false;
  std::optional<std::string> fault_;
  std::map<bool, std::filesystem::path> files_;
  std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
};

}  // namespace engine
