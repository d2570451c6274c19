/*
 * Checks both outcomes of DecodeImage, which returns either an Image or a message in one variant.
 * Good input is a plain picture encoded to PNG on the spot; bad input is empty, not a picture, one
 * pixel too wide or cut in half.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/render/ImageDecode.h"
#include "platform/render/PngWriter.h"

namespace engine {
namespace {

std::string PngOf(int width, int height) {
  Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 128)};
  const std::vector<uint8_t> png = EncodePng(image);
  // Built from a range, not a C string, because PNG data contains zero bytes.
  return std::string(png.begin(), png.end());
}

TEST(ImageDecodeTest, DecodesPicturesWithinTheLimit) {
  // The width is exactly at the limit of 64 and must pass; the next test refuses 65.
  const auto decoded = DecodeImage(PngOf(64, 32), ImageLimits{64}, "icon.png");
  ASSERT_TRUE(std::holds_alternative<Image>(decoded)) << std::get<std::string>(decoded);
  const Image& image = std::get<Image>(decoded);
  EXPECT_EQ(image.width, 64);
  EXPECT_EQ(image.height, 32);
  EXPECT_EQ(image.rgba.size(), 64u * 32u * 4u);
}

TEST(ImageDecodeTest, RefusesWhatIsNotAPictureOrTooLarge) {
  std::string cut = PngOf(16, 16);
  cut.resize(cut.size() / 2);
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"no bytes", "", "icon.png: not a picture (no bytes)"},
      {"an XML page", "<html>not found</html>", "icon.png: not a picture (PNG, JPEG"},
      {"a side over the limit", PngOf(65, 8), "icon.png: refused, 65x8 pixels is over the limit"},
      {"a picture cut short", cut, "icon.png: not a picture"},
  };
  for (const Case& c : cases) {
    const auto decoded = DecodeImage(c.bytes, ImageLimits{64}, "icon.png");
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << c.name;
    // Matches the start of the message, so a case may give just its first words.
    EXPECT_EQ(std::get<std::string>(decoded).rfind(c.error, 0), 0u)
        << c.name << ": " << std::get<std::string>(decoded);
  }
}

}  // namespace
}  // namespace engine
