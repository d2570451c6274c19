// What a player sees: the splash, the menu and a drive down the test street, drawn through SDL's
// offscreen driver and checked by their colours where the panels and the bus are. The frames are
// kept as PNGs in the temporary folder for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/window/SdlWindow.h"
#include "support/HeadlessGame.h"
#include "support/LeakCheckPause.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The share of pixels in a box (fractions of the frame) that pass `match`.
template <class Match>
double Share(const engine::Image& image, float x0, float y0, float x1, float y1, Match match) {
  int hits = 0, all = 0;
  for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
    for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
      const uint8_t* p = image.Pixel(x, y);
      hits += match(Rgb{p[0], p[1], p[2]}) ? 1 : 0;
      ++all;
    }
  }
  return all ? double(hits) / all : 0.0;
}

bool Near(Rgb c, Rgb want, int slack = 30) {
  return std::abs(c.r - want.r) <= slack && std::abs(c.g - want.g) <= slack &&
         std::abs(c.b - want.b) <= slack;
}

class ScreenViews : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = engine::SdlWindow::Open("views", 640, 360);
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context";
    engine::EngineConfig config = HeadlessGame::DefaultConfig();
    config.window = window_.get();
    game_.emplace(config);
    ASSERT_FALSE(game_->engine().Boot().has_value());
  }

  engine::Image Shot(const std::string& name) {
    const auto file = std::filesystem::temp_directory_path() / (name + ".png");
    EXPECT_FALSE(game_->engine().Screenshot(file).has_value());
    return game_->engine().renderer().ReadFrame();
  }

  const LeakCheckPause pause_;  // the GL driver's own blocks; declared first, lifted last
  std::unique_ptr<engine::SdlWindow> window_;
  std::optional<HeadlessGame> game_;
};

TEST_F(ScreenViews, SplashShowsItsTitleOnItsBackground) {
  game_->Ok("frames 2");
  const engine::Image frame = Shot("busgame_splash");
  const Rgb backdrop{0x1b, 0x2a, 0x41};
  EXPECT_GT(Share(frame, 0.0f, 0.0f, 0.2f, 0.2f, [&](Rgb c) { return Near(c, backdrop); }), 0.95);
  // The yellow title across the middle.
  const auto yellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; };
  EXPECT_GT(Share(frame, 0.3f, 0.35f, 0.7f, 0.5f, yellow), 0.05);
  EXPECT_EQ(Share(frame, 0.0f, 0.8f, 1.0f, 1.0f, yellow), 0.0);
}

TEST_F(ScreenViews, FirstMenuVisitOpensOnTheDriverChoice) {
  game_->Ok("advance 7");
  game_->Ok("expect scene == 1 UI");
  game_->Run("ads close");
  game_->Ok("advance 1");
  const engine::Image frame = Shot("busgame_menu");
  // Five tiles across the middle, the first in its flag's green; the title in yellow above.
  const Rgb first_tile{0, 104, 71};
  EXPECT_GT(Share(frame, 0.085f, 0.45f, 0.1f, 0.65f, [&](Rgb c) { return Near(c, first_tile); }),
            0.8);
  const auto yellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; };
  EXPECT_GT(Share(frame, 0.25f, 0.15f, 0.75f, 0.3f, yellow), 0.05);
}

TEST_F(ScreenViews, DrivingViewFollowsTheBusDownTheStreet) {
  game_->Ok("load TestDrive");
  game_->Ok("frames 30");
  game_->Ok("key accelerate down");
  game_->Ok("advance 3");
  const engine::Image frame = Shot("busgame_drive");
  // The bus's yellow back low in the middle, sky at the top, the panel bottom left.
  const auto bus = [](Rgb c) { return c.r > 170 && c.g > 130 && c.b < 90; };
  EXPECT_GT(Share(frame, 0.42f, 0.65f, 0.58f, 0.85f, bus), 0.3);
  const auto sky = [](Rgb c) { return c.b > 180 && c.b > c.r + 40; };
  EXPECT_GT(Share(frame, 0.4f, 0.0f, 0.6f, 0.1f, sky), 0.9);
  EXPECT_GT(Share(frame, 0.03f, 0.86f, 0.2f, 0.94f, [](Rgb c) { return c.r < 80 && c.g < 80; }),
            0.5);
  const std::string speed = game_->Run("get VehicleController.speed");
  EXPECT_GT(std::stof(speed.substr(3)), 5.0f) << speed;
}

}  // namespace
