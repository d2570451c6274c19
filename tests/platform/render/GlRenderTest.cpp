/*
 * Draws scenes with the real OpenGL renderer into a 160 × 120 frame, reads the pixels back and
 * judges them by colour and place. Render takes a scene through Build, Draw and ReadFrame; Count
 * then tells how many pixels of a colour lie inside or outside a rect. Window and renderer are
 * made once and shared by the whole suite, while scenes are made anew in each test. A test that
 * adds an overlay or fixes the render scale therefore has to undo it before it ends.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "../../support/LeakCheckPause.h"
#include "RenderScene.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/GlRenderer.h"
#include "platform/window/SdlWindow.h"

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Draws through SDL's offscreen driver (EGL on llvmpipe): no display needed. Skips where no GL
// context can be made.
class GlRenderTest : public ::testing::Test {
 protected:
  // The pause object is made first and deleted last, so it spans the whole life of window and
  // renderer.
  static void SetUpTestSuite() {
    pause_ = new LeakCheckPause;
    // Has to be set before the window is opened, since SDL picks its video driver when video
    // starts; the 1 overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = SdlWindow::Open("render test", kWidth, kHeight).release();
    // Without a window the renderer stays null and SetUp skips the tests. A window without a
    // renderer is different: that fails the expectation below and shows the fault text.
    if (!window_) return;
    std::string fault;
    renderer_ = GlRenderer::Create([] { return window_->DrawableSize(); }, fault).release();
    EXPECT_NE(renderer_, nullptr) << fault;
  }
  // The renderer goes first, because the size callback it was given reads window_. Deleting null
  // pointers is harmless, so this also works after a failed set-up.
  static void TearDownTestSuite() {
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
    delete pause_;
  }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no OpenGL 3.3 context";
  }

  // Builds for the renderer's own size so that the aspect fits the frame, then reads back what
  // Draw has just left. Calling it again with the same scene picks up changes made in between.
  Image Render(RenderScene& scene) {
    scene.Build(renderer_->width(), renderer_->height());
    renderer_->Draw(scene.frame);
    return renderer_->ReadFrame();
  }

  static LeakCheckPause* pause_;
  static SdlWindow* window_;
  static GlRenderer* renderer_;
};

LeakCheckPause* GlRenderTest::pause_ = nullptr;
SdlWindow* GlRenderTest::window_ = nullptr;
GlRenderer* GlRenderTest::renderer_ = nullptr;

bool IsClear(const uint8_t* p) {  // the test camera's background, 0.2 0.4 0.8
  // 0.2, 0.4 and 0.8 of 255 are 51, 102 and 204; one step either way allows for rounding.
  return std::abs(p[0] - 51) <= 1 && std::abs(p[1] - 102) <= 1 && std::abs(p[2] - 204) <= 1;
}
// Green and blue are measured against red, so lighter and darker shades of the yellow pass: (200,
// 150, 30) does, as 150 > 100 and 30 < 66.
bool IsBusYellow(const uint8_t* p) { return p[0] > 100 && p[1] > p[0] / 2 && p[2] < p[0] / 3; }
bool IsMarkerRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

// Counts pixels of `image` inside (or outside) the rect x0..x1, y0..y1 (top-down rows).
template <class Test>
int Count(const Image& image, Test test, int x0, int x1, int y0, int y1, bool inside = true) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // The upper bounds are exclusive, so 0 to kWidth and 0 to kHeight cover the whole image and
      // x0 = 7, x1 = 8 is a single column.
      const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
      if (in == inside && test(image.Pixel(x, y))) ++count;
    }
  }
  return count;
}

TEST_F(GlRenderTest, BusShowsYellowInTheMiddleOfAFrameThatIsNotBlank) {
  RenderScene scene;
  const Image image = Render(scene);
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  const int clear = Count(image, IsClear, 0, kWidth, 0, kHeight);
  EXPECT_LT(clear, kWidth * kHeight / 2) << "ground and bus cover most of the frame";
  EXPECT_GT(clear, 0) << "the sky shows above the bus";
  const int cx = kWidth / 2, cy = kHeight / 2;
  // The square holds 8 × 8 = 64 pixels; more than three quarters of them must be yellow.
  EXPECT_GT(Count(image, IsBusYellow, cx - 4, cx + 4, cy - 4, cy + 4), 48)
      << "centre pixel " << int(image.Pixel(cx, cy)[0]) << " " << int(image.Pixel(cx, cy)[1]) << " "
      << int(image.Pixel(cx, cy)[2]);
}

TEST_F(GlRenderTest, FarClipZeroDrawsOnlyTheClearColour) {
  RenderScene scene;
  scene.camera->farClipPlane = 0;
  const Image image = Render(scene);
  EXPECT_EQ(Count(image, IsClear, 0, kWidth, 0, kHeight), kWidth * kHeight);
}

TEST_F(GlRenderTest, MinimapLayerShowsOnlyInTheMinimapRect) {
  RenderScene scene;
  scene.AddMinimap();
  const Image image = Render(scene);
  // rect 0.6..1 from the bottom left: the top-right corner of the picture.
  const int x0 = kWidth * 6 / 10, y1 = kHeight * 4 / 10;
  EXPECT_GT(Count(image, IsMarkerRed, x0, kWidth, 0, y1), 50);
  EXPECT_EQ(Count(image, IsMarkerRed, x0, kWidth, 0, y1, false), 0) << "main view has no marker";
  // One pixel is left out along the two inner edges, where the main view begins.
  EXPECT_EQ(Count(image, IsBusYellow, x0 + 1, kWidth, 0, y1 - 1), 0) << "minimap has no bus";
  EXPECT_GT(Count(image, IsBusYellow, 0, x0, 0, kHeight), 100) << "the main view still shows";
}

TEST_F(GlRenderTest, ColourGradingGreysTheWholeViewSkyIncluded) {
  RenderScene scene;
  auto& grading = scene.camera->gameObject().AddComponent<ColorGrading>();
  grading.saturation = 0;
  grading.exposure = 1;
  grading.contrast = 1;
  const Image image = Render(scene);
  int coloured = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    const auto [r, g, b] = std::tuple(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
    // Grey means equal channels; a spread of up to 2 is put down to rounding. The loop steps by 4
    // and leaves alpha out.
    if (std::max({r, g, b}) - std::min({r, g, b}) > 2) ++coloured;
  }
  EXPECT_EQ(coloured, 0);
  grading.SetEnabled(false);
  EXPECT_GT(Count(Render(scene), IsClear, 0, kWidth, 0, kHeight), 0) << "off again: the blue sky";
}

TEST_F(GlRenderTest, NoCameraGivesABlackFrame) {
  RenderScene scene;
  scene.camera->SetEnabled(false);
  const Image image = Render(scene);
  // With no camera there is no background colour to use either, so black is expected, not the blue
  // of IsClear.
  const auto black = [](const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; };
  EXPECT_EQ(Count(image, black, 0, kWidth, 0, kHeight), kWidth * kHeight);
}

TEST_F(GlRenderTest, OverlaysDrawAfterTheScene) {
  RenderScene scene;
  int calls = 0;
  // The callback captures locals by reference while the renderer outlives the test, so it must be
  // removed before the test returns.
  renderer_->AddOverlay("test", [&](int width, int height) {
    ++calls;
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    // The scissor limits glClear to a 10 × 10 square; without it the clear would wipe the scene.
    // It is switched off again so that later drawing is not clipped.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 10, 10);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  });
  const Image image = Render(scene);
  renderer_->RemoveOverlay("test");
  EXPECT_EQ(calls, 1);
  const uint8_t* corner = image.Pixel(2, kHeight - 3);  // bottom left, where GL counts from
  EXPECT_EQ(corner[0], 255);
  EXPECT_EQ(corner[1], 0);
  EXPECT_EQ(corner[2], 255);
}

// Below a scale of 1 the world draws into a smaller target stretched over the frame, while the
// user interface still draws on the whole frame, pixel for pixel; back at 1 the frame is drawn
// exactly as before.
TEST_F(GlRenderTest, RenderScaleShrinksTheWorldsTargetButNotTheUserInterface) {
  RenderScene scene;
  // A fixed scale of 1 gives a known baseline.
  renderer_->render_scale().SetFixed(1.0f);
  const Image full = Render(scene);
  int overlay_width = 0, overlay_height = 0;
  renderer_->AddOverlay("test", [&](int width, int height) {
    overlay_width = width;
    overlay_height = height;
    glEnable(GL_SCISSOR_TEST);
    glScissor(7, 0, 1, height);  // one column of pixels: a blurred UI would smear it
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  });
  renderer_->render_scale().SetFixed(0.5f);
  const Image half = Render(scene);
  // Copied now, because the next Draw replaces the statistics of the half-scale frame.
  const RenderStats stats = renderer_->stats();
  renderer_->RemoveOverlay("test");
  renderer_->render_scale().SetFixed(1.0f);
  const Image again = Render(scene);
  // The renderer is shared, so the scale is handed back before the checks; a failing ASSERT would
  // otherwise leave it fixed for later tests.
  renderer_->render_scale().SetAutomatic();

  EXPECT_EQ(stats.scene_width, kWidth / 2);
  EXPECT_EQ(stats.scene_height, kHeight / 2);
  EXPECT_EQ(overlay_width, kWidth) << "the user interface draws on the whole frame";
  EXPECT_EQ(overlay_height, kHeight);
  ASSERT_EQ(half.width, kWidth);
  const auto magenta = [](const uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; };
  // All 120 rows of column 7 must be pure magenta and no pixel elsewhere, so even one blurred or
  // doubled column fails.
  EXPECT_EQ(Count(half, magenta, 7, 8, 0, kHeight), kHeight);
  EXPECT_EQ(Count(half, magenta, 7, 8, 0, kHeight, false), 0) << "the column has sharp edges";
  const int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_GT(Count(half, IsBusYellow, cx - 4, cx + 4, cy - 4, cy + 4), 48) << "the bus, stretched";
  EXPECT_GT(Count(half, IsClear, 8, kWidth, 0, kHeight), 0) << "and the sky above it";
  // Compared byte for byte: the round trip through 0.5 must leave nothing behind in the renderer.
  EXPECT_EQ(again.rgba, full.rgba) << "a scale of 1 draws what it drew before";
}

// The stretched world is the full-resolution picture, only softer: the same sky above, ground
// below and bus between, each pixel within a blur of where it was (a target drawn upside down,
// shifted or stretched from a corner moves whole regions).
TEST_F(GlRenderTest, AStretchedWorldDiffersFromTheFullOneOnlyAlongEdges) {
  RenderScene scene;
  renderer_->render_scale().SetFixed(1.0f);
  const Image full = Render(scene);
  renderer_->render_scale().SetFixed(0.5f);
  const Image half = Render(scene);
  renderer_->render_scale().SetAutomatic();

  ASSERT_EQ(half.rgba.size(), full.rgba.size());
  int far_off = 0;
  for (size_t i = 0; i < full.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      // A pixel counts once, as soon as one of its colour channels is off by more than 48; the
      // break keeps it from being counted again for the others.
      if (std::abs(int(full.rgba[i + c]) - int(half.rgba[i + c])) > 48) {
        ++far_off;
        break;
      }
    }
  }
  // A twentieth of 19 200 pixels is 960: room for softened outlines, too little for a region that
  // has moved.
  EXPECT_LT(far_off, kWidth * kHeight / 20) << far_off << " pixels far from the full picture";
  EXPECT_TRUE(IsClear(half.Pixel(kWidth / 2, 2))) << "sky at the top";
  EXPECT_FALSE(IsClear(half.Pixel(kWidth / 2, kHeight - 3))) << "ground at the bottom";
}

}  // namespace
}  // namespace engine
