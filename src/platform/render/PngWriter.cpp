/*
 * Encodes an image to PNG bytes in memory and, in WritePng, puts those bytes into a file. An empty
 * vector is how EncodePng tells WritePng that it failed.
 */
#include "platform/render/PngWriter.h"

#include <stb_image_write.h>

#include <fstream>

namespace engine {
namespace {

// The library's write callback: `context` is the vector EncodePng passed in. It appends, so output
// in several pieces works too.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> out;
  if (image.width <= 0 || image.height <= 0) return out;
  // The writer's level is a process-wide setting of the library; every caller wants the same.
  stbi_write_png_compression_level = 6;
  // Four channels and rows of width * 4 bytes: the pixels must be tightly packed.
  if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4)) {
    out.clear();
  }
  return out;
}

std::optional<std::string> WritePng(const std::filesystem::path& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0) {
    return "screenshot " + path.string() + ": there is no frame to write";
  }
  const std::vector<uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) return "screenshot " + path.string() + ": the frame could not be encoded";
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this covers both.
  if (!out) return "screenshot " + path.string() + ": cannot write the file";
  return std::nullopt;
}

}  // namespace engine
