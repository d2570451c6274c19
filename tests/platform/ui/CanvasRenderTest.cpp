#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "../../support/LeakCheckPause.h"
#include "UiTestScene.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Text.h"
#include "platform/window/SdlWindow.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;  // a sixth of the reference: one canvas unit is 1/6 pixel

using Pixel = std::array<unsigned char, 4>;

// Reads the frame with rows top to bottom.
std::vector<Pixel> ReadFrame() {
  std::vector<Pixel> rows(kWidth * kHeight);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  std::vector<Pixel> flipped(rows.size());
  for (int y = 0; y < kHeight; ++y) {
    std::copy_n(rows.begin() + (kHeight - 1 - y) * kWidth, kWidth, flipped.begin() + y * kWidth);
  }
  return flipped;
}

TEST(CanvasRender, PanelColourFillsItsRectAndTextDrawsPixels) {
  const LeakCheckPause pause;  // the GL driver's own blocks
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = engine::SdlWindow::Open("canvas test", kWidth, kHeight);
  if (!window) GTEST_SKIP() << "no GL context here";
  std::string fault;
  auto canvases = engine::CanvasRenderer::Create(fault);
  ASSERT_TRUE(canvases) << fault;

  UiTestScene scene;
  // A red panel over the left half, top half; white text over the right half.
  auto& panel = scene.Element("Panel", {0, 0}, {960, 540});
  panel.AddComponent<engine::UiImage>().color = {1, 0, 0, 1};
  auto& label = scene.Element("Label", {960, 0}, {960, 1080});
  auto& text = label.AddComponent<engine::Text>();
  text.text = "BUS";
  text.fontSize = 400;

  window->Clear({0, 0, 0.5f, 1});
  canvases->Draw(scene.world, kWidth, kHeight);
  const std::vector<Pixel> frame = ReadFrame();
  const auto at = [&](int x, int y) { return frame[y * kWidth + x]; };

  EXPECT_EQ(at(40, 40), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(at(150, 80), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(at(40, 120), (Pixel{0, 0, 128, 255})) << "below the panel";
  EXPECT_EQ(at(170, 40)[0], 0) << "right of the panel";
  int lit = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = kWidth / 2; x < kWidth; ++x) lit += at(x, y)[0] > 128 ? 1 : 0;
  }
  EXPECT_GT(lit, 100) << "the text drew no glyphs";
  // Nothing but background under the panel: the text stays in its own half.
  int stray = 0;
  for (int y = kHeight / 2 + 5; y < kHeight; ++y) {
    for (int x = 0; x < kWidth / 2 - 5; ++x) stray += at(x, y) == Pixel{0, 0, 128, 255} ? 0 : 1;
  }
  EXPECT_EQ(stray, 0);
}

}  // namespace
