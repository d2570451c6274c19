#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Color.h"

namespace engine {

// Textures by name. Names of the form "flag:#rrggbb,#rrggbb,..." make a flag of horizontal
// stripes, top first, and "checker:#rrggbb,#rrggbb" a checkerboard, on first use; others must
// be added by code (a fetched picture, a generated badge).
class TextureLibrary {
 public:
  const Texture* Find(const std::string& name);
  const Texture* Add(const std::string& name, Image image);

  static Image MakeFlag(const std::vector<Color>& stripes, int width = 48, int height = 32);
  static Image MakeChecker(const Color& a, const Color& b, int cells = 8, int cell_size = 8);

 private:
  std::unique_ptr<Texture> Generate(const std::string& name) const;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
