/*
 * Turns encoded picture bytes into an RGBA Image through stb_image, or into a message that starts
 * with `source`. The checks run from cheap to costly: byte count, header, side lengths, and only
 * then the full decode.
 */
#include "platform/render/ImageDecode.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <climits>
#include <memory>

namespace engine {

std::variant<Image, std::string> DecodeImage(std::string_view bytes, const ImageLimits& limits,
                                             const std::string& source) {
  if (bytes.empty()) return source + ": not a picture (no bytes)";
  // stb_image takes the length as an int, so a longer input would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return source + ": not a picture (too long)";
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    return source + ": not a picture (PNG, JPEG, BMP, GIF or TGA expected)";
  }
  if (width <= 0 || height <= 0 || width > limits.maxSide || height > limits.maxSide) {
    return fmt::format("{}: refused, {}x{} pixels is over the limit of {} a side", source, width,
                       height, limits.maxSide);
  }
  // The final 4 asks for four channels whatever the file holds; `channels` reports the file's own
  // count. The unique_ptr hands the buffer back to stb_image on return.
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) return source + ": not a picture (its pixels cannot be decoded)";
  Image image{width, height, {}};
  image.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
  return image;
}

}  // namespace engine
