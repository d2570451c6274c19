#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/PngWriter.h"

namespace engine {
namespace {

uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
}

uint32_t Crc(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

// A reader for exactly what the writer makes (stored deflate, filter 0), checking every CRC,
// block length and the Adler checksum on the way.
Image DecodeStoredPng(const std::vector<uint8_t>& png) {
  const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(0, std::memcmp(png.data(), signature, 8));
  Image image;
  std::vector<uint8_t> zlib;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = ReadU32(png, at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    EXPECT_EQ(ReadU32(png, at + 8 + length), Crc(&png[at + 4], length + 4)) << type;
    const size_t data = at + 8;
    if (type == "IHDR") {
      image.width = static_cast<int>(ReadU32(png, data));
      image.height = static_cast<int>(ReadU32(png, data + 4));
      EXPECT_EQ(png[data + 8], 8);  // bit depth
      EXPECT_EQ(png[data + 9], 6);  // RGBA
    } else if (type == "IDAT") {
      zlib.insert(zlib.end(), png.begin() + data, png.begin() + data + length);
    }
    at = data + length + 4;
  }
  std::vector<uint8_t> raw;
  size_t at = 2;
  for (bool last = false; !last;) {
    last = zlib[at] & 1;
    const size_t length = zlib[at + 1] | (zlib[at + 2] << 8);
    EXPECT_EQ(length ^ 0xFFFF, static_cast<size_t>(zlib[at + 3] | (zlib[at + 4] << 8)));
    raw.insert(raw.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + length);
    at += 5 + length;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(ReadU32(zlib, at), (b << 16) | a);
  const size_t row = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    EXPECT_EQ(raw[y * (row + 1)], 0) << "filter of row " << y;
    image.rgba.insert(image.rgba.end(), raw.begin() + y * (row + 1) + 1,
                      raw.begin() + (y + 1) * (row + 1));
  }
  return image;
}

Image Gradient(int width, int height) {
  Image image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                           static_cast<uint8_t>(x ^ y), 255});
    }
  }
  return image;
}

TEST(PngWriterTest, RoundTripsSizeAndPixels) {
  // 3x2 fits one deflate block; 200x100 needs two (rows of 801 bytes, blocks of at most 65535).
  for (const auto& [width, height] : {std::pair{3, 2}, std::pair{200, 100}}) {
    const Image original = Gradient(width, height);
    const Image decoded = DecodeStoredPng(EncodePng(original));
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.rgba, original.rgba) << width << "x" << height;
  }
}

TEST(PngWriterTest, WritesFileAndReportsUnwritablePath) {
  const auto path = std::filesystem::temp_directory_path() / "render_png_test.png";
  ASSERT_EQ(WritePng(path, Gradient(4, 4)), std::nullopt);
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(DecodeStoredPng(bytes).width, 4);
  std::filesystem::remove(path);

  const auto fault = WritePng("/no/such/folder/shot.png", Gradient(4, 4));
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->find("/no/such/folder/shot.png"), std::string::npos) << *fault;
  EXPECT_TRUE(WritePng(path, Image{}).has_value()) << "an empty frame is refused";
}

}  // namespace
}  // namespace engine
