/*
 * Images built in memory are encoded as PNG, decoded again and compared with the source, so
 * encoder and decoder check each other. Small synthetic frames test exactness and a screen-sized
 * one tests compression. The file test reads the written bytes back through the same decoder, then
 * tries a bad path and an empty image, which must both come back as an error text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/ImageDecode.h"
#include "platform/render/PngWriter.h"

namespace engine {
namespace {

// The written bytes read back by stb's decoder: the same size and pixels.
Image DecodePng(const std::vector<uint8_t>& png) {
  auto decoded =
      DecodeImage(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                  ImageLimits{4096}, "test.png");
  // The result holds either an error text or the image. ADD_FAILURE lets this non-void helper go
  // on, so the caller gets an empty Image.
  if (auto* why = std::get_if<std::string>(&decoded)) {
    ADD_FAILURE() << *why;
    return {};
  }
  return std::get<Image>(decoded);
}

// Pixel (2, 1) is {2, 1, 3, 255}: swapped rows, columns or channels change the bytes. Sizes up to
// 256 fit without wrapping.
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
  for (const auto& [width, height] : {std::pair{3, 2}, std::pair{200, 100}}) {
    const Image original = Gradient(width, height);
    const Image decoded = DecodePng(EncodePng(original));
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.rgba, original.rgba) << width << "x" << height;
  }
}

TEST(PngWriterTest, CompressesAScreenSizedFrame) {
  // A 1280x720 frame of flat sky and a gradient ground: 3.6 MB of pixels, far less as a file.
  Image frame{1280, 720, {}};
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      // The ground darkens to 0 at row 360 and climbs one step every two rows, to 179 at row 719.
      const auto shade = static_cast<uint8_t>(y < 360 ? 200 : (y - 360) / 2);
      frame.rgba.insert(frame.rgba.end(), {90, 150, shade, 255});
    }
  }
  const std::vector<uint8_t> png = EncodePng(frame);
  // 3,686,400 bytes of pixels must shrink below 184,320.
  EXPECT_LT(png.size(), frame.rgba.size() / 20) << png.size() << " bytes";
  EXPECT_EQ(DecodePng(png).rgba, frame.rgba);
}

TEST(PngWriterTest, WritesFileAndReportsUnwritablePath) {
  const auto path = std::filesystem::temp_directory_path() / "render_png_test.png";
  ASSERT_EQ(WritePng(path, Gradient(4, 4)), std::nullopt);
  std::ifstream in(path, std::ios::binary);
  // The {} is the end-of-stream iterator, so the whole file is read.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(DecodePng(bytes).width, 4);
  std::filesystem::remove(path);

  const auto fault = WritePng("/no/such/folder/shot.png", Gradient(4, 4));
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->find("/no/such/folder/shot.png"), std::string::npos) << *fault;
  EXPECT_TRUE(WritePng(path, Image{}).has_value()) << "an empty frame is refused";
}

}  // namespace
}  // namespace engine
