/*
 * Hands out textures by name, making flags and checkerboards from the name itself when first
 * asked. Find looks in the map and otherwise lets Generate parse the name and paint the pixels,
 * while Add stores a finished image under a name. The library owns the textures, and callers get
 * plain pointers.
 */
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/render/MeshData.h"

namespace engine {
namespace {

// The full check of length and digits up front means std::stoi can't throw below. "#ff8000" gives
// 1, about 0.502, and 0.
std::optional<Color> ParseHex(const std::string& text) {
  if (text.size() != 7 || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    return std::nullopt;
  }
  const auto channel = [&](int i) {
    return static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
  };
  return Color{channel(0), channel(1), channel(2), 1};
}

std::optional<std::vector<Color>> ParseColorList(const std::string& list) {
  std::vector<Color> colors;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    const auto color = ParseHex(item);
    // One bad item rejects the whole list, including an empty item between two commas.
    if (!color) return std::nullopt;
    colors.push_back(*color);
  }
  if (colors.empty()) return std::nullopt;
  return colors;
}

void Paint(Image& image, int x, int y, const Color& color) {
  uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  const float channels[] = {color.r, color.g, color.b, color.a};
  for (int i = 0; i < 4; ++i) {
    pixel[i] = static_cast<uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
  }
}

Image Blank(int width, int height) {
  return Image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
}

}  // namespace

// Needs at least one stripe, which ParseColorList guarantees for generated flags. Three stripes on
// 32 rows get 11, 11 and 10 rows: row 10 gives 30 / 32 = 0, row 11 gives 33 / 32 = 1.
Image TextureLibrary::MakeFlag(const std::vector<Color>& stripes, int width, int height) {
  Image image = Blank(width, height);
  const auto count = static_cast<int>(stripes.size());
  for (int y = 0; y < height; ++y) {
    const Color& color = stripes[static_cast<size_t>(std::min(count - 1, y * count / height))];
    for (int x = 0; x < width; ++x) Paint(image, x, y, color);
  }
  return image;
}

// The top left square has colour a; the defaults give 64 by 64 pixels.
Image TextureLibrary::MakeChecker(const Color& a, const Color& b, int cells, int cell_size) {
  const int size = cells * cell_size;
  Image image = Blank(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x)
      Paint(image, x, y, ((x / cell_size + y / cell_size) % 2) ? b : a);
  }
  return image;
}

std::unique_ptr<Texture> TextureLibrary::Generate(const std::string& name) const {
  const size_t colon = name.find(':');
  const std::string kind = name.substr(0, colon);
  const auto colors =
      colon == std::string::npos ? std::nullopt : ParseColorList(name.substr(colon + 1));
  auto texture = std::make_unique<Texture>();
  // Texture ids come from the same source as mesh ids.
  texture->id = NextMeshId();
  if (kind == "flag" && colors) {
    texture->image = MakeFlag(*colors);
  } else if (kind == "checker" && colors && colors->size() == 2) {
    texture->image = MakeChecker((*colors)[0], (*colors)[1]);
  } else {
    log::Error("texture \"" + name +
               "\": unknown; expected \"flag:#rrggbb,...\", \"checker:#rrggbb,#rrggbb\" or a "
               "texture added by the game");
    return nullptr;
  }
  return texture;
}

const Texture* TextureLibrary::Find(const std::string& name) {
  if (auto found = textures_.find(name); found != textures_.end()) return found->second.get();
  auto& slot = textures_[name];
  // A failed name is stored as null, so its error is logged once and later calls return nullptr
  // until Add fills the name.
  slot = Generate(name);
  return slot.get();
}

const Texture* TextureLibrary::Add(const std::string& name, Image image) {
  auto texture = std::make_unique<Texture>();
  texture->id = NextMeshId();
  texture->image = std::move(image);
  auto& slot = textures_[name];
  // Replacing a name destroys its old texture, so pointers handed out for it earlier must not be
  // used afterwards. The new id keeps the new pixels apart from the old GPU copy.
  slot = std::move(texture);
  return slot.get();
}

}  // namespace engine
