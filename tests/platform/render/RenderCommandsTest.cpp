/*
 * Console commands are run against a whole engine, first without a window and then with an
 * offscreen one. Execute returns an optional result, so each test first checks that there is one
 * and then reads its ok flag and text. The windowed test judges the screenshot by the header bytes
 * of the file it leaves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../../support/LeakCheckPause.h"
#include "platform/app/Engine.h"
#include "platform/window/SdlWindow.h"

namespace engine {
namespace {

EngineConfig Config(SdlWindow* window) {
  EngineConfig config;
  config.content_dir = RENDER_TEST_CONTENT_DIR;
  config.window = window;
  return config;
}

TEST(RenderCommandsTest, HeadlessCountsButHasNoPixelsToWrite) {
  Engine engine(Config(nullptr));
  const auto stats = engine.console().Execute("render-stats");
  ASSERT_TRUE(stats.has_value());
  EXPECT_TRUE(stats->ok);
  EXPECT_EQ(stats->value, "views 1 draws 0 instances 0 triangles 0") << "no camera: a clear";
  const auto shot = engine.console().Execute("screenshot /tmp/render_headless.png");
  ASSERT_TRUE(shot.has_value());
  EXPECT_FALSE(shot->ok);
  EXPECT_NE(shot->value.find("null renderer has no pixels"), std::string::npos) << shot->value;
  EXPECT_FALSE(std::filesystem::exists("/tmp/render_headless.png"));
}

TEST(RenderCommandsTest, WindowedScreenshotWritesAPngOfTheFrameSize) {
  // Declared before the window so that it is destroyed after it.
  const LeakCheckPause pause;
  // SDL picks its video driver from this when video starts, so it must be set before Open.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = SdlWindow::Open("screenshot test", 64, 48);
  if (!window) GTEST_SKIP() << "no OpenGL 3.3 context";
  const auto path = std::filesystem::temp_directory_path() / "render_command_shot.png";
  {
    // The config holds a raw pointer, so the window must outlive the engine.
    Engine engine(Config(window.get()));
    const auto shot = engine.console().Execute("screenshot " + path.string());
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(shot->ok) << shot->value;
  }
  std::ifstream in(path, std::ios::binary);
  // A PNG has an 8-byte signature, a 4-byte length, "IHDR" at 12, width at 16 to 19 and height at
  // 20 to 23.
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  ASSERT_TRUE(in) << "no PNG at " << path;
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(std::string(head.begin() + 12, head.begin() + 16), "IHDR");
  EXPECT_EQ(head[19], 64);  // width, big-endian
  EXPECT_EQ(head[23], 48);  // height
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
