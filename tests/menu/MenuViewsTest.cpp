// The offer menu and the garage as a player sees them, drawn through SDL's offscreen driver and
// checked by their colours where the panels are. The frames are kept as PNGs in the temporary
// folder for a look by eye.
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

// The share of pixels in a box (fractions of the frame) near `want`.
double Share(const engine::Image& image, float x0, float y0, float x1, float y1, Rgb want) {
  constexpr int kSlack = 30;
  int hits = 0, all = 0;
  for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
    for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
      const uint8_t* p = image.Pixel(x, y);
      const bool near = std::abs(p[0] - want.r) <= kSlack && std::abs(p[1] - want.g) <= kSlack &&
                        std::abs(p[2] - want.b) <= kSlack;
      hits += near ? 1 : 0;
      ++all;
    }
  }
  return all ? double(hits) / all : 0.0;
}

constexpr Rgb kOfferCard{0x6c, 0x5c, 0xe7};
constexpr Rgb kVideoPurple{0x9b, 0x59, 0xb6};
constexpr Rgb kProceedRed{0xe8, 0x55, 0x3a};

class MenuViews : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = engine::SdlWindow::Open("menu views", 640, 360);
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context";
    engine::EngineConfig config = HeadlessGame::DefaultConfig();
    config.window = window_.get();
    game_.emplace(config);
    ASSERT_FALSE(game_->engine().Boot().has_value());
  }

  void Press(const std::string& button) {
    game_->Ok("press " + button);
    game_->Ok("advance 0.6");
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

TEST_F(MenuViews, OfferMenuGarageAndModesShowTheirVideoButtons) {
  game_->Ok("pref-set FirstLaunch int 0");  // a returning player
  game_->Ok("pref-set adsRemoved int 1");   // the no-ads slot is closed
  game_->Ok("advance 7");
  game_->Ok("expect scene == 1 UI");
  game_->Run("ads close");  // the app-open ad, if one came
  game_->Ok("advance 1");
  Press("UIManager.GetItButton");
  const engine::Image offers = Shot("busgame_offers");
  // The first card between its progress text and its button; its video badge above.
  EXPECT_GT(Share(offers, 0.04f, 0.6f, 0.19f, 0.68f, kOfferCard), 0.8);
  EXPECT_GT(Share(offers, 0.07f, 0.42f, 0.17f, 0.47f, kVideoPurple), 0.3);
  // The closed no-ads slot in the middle shows its card where the badge was.
  EXPECT_EQ(Share(offers, 0.47f, 0.42f, 0.53f, 0.47f, kVideoPurple), 0.0);
  EXPECT_GT(Share(offers, 0.47f, 0.42f, 0.53f, 0.47f, kOfferCard), 0.8);

  Press("UIManager.StoreMenuBackButton");
  game_->Run("ads finish");  // the interstitial on the way out
  game_->Ok("advance 0.6");
  Press("UIManager.GarageButton");
  const engine::Image garage = Shot("busgame_garage");
  // Bus 0 is owned: proceed at the bottom, the all-buses video on the right.
  EXPECT_GT(Share(garage, 0.39f, 0.8f, 0.61f, 0.9f, kProceedRed), 0.4);
  EXPECT_GT(Share(garage, 0.72f, 0.39f, 0.95f, 0.5f, kVideoPurple), 0.4);
  EXPECT_LT(Share(garage, 0.04f, 0.6f, 0.19f, 0.68f, kOfferCard), 0.05) << "the offers are gone";

  game_->Ok("press UIManager.SelectModesButton");
  game_->Ok("advance 3.6");
  game_->Run("ads finish");  // the interstitial on the way to the modes
  game_->Ok("advance 1");
  const engine::Image modes = Shot("busgame_modes");
  // The highway button top right, its video badge on its lower right corner.
  EXPECT_GT(Share(modes, 0.86f, 0.37f, 0.94f, 0.41f, kVideoPurple), 0.4);
}

}  // namespace
