// The promo panel over the menu and the promo icon on a level's HUD, as the player sees them,
// with the sample feed served from 127.0.0.1. Drawn through SDL's offscreen driver; the frames
// are kept as PNGs in the temporary folder for a look by eye.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "promo/PromoFixture.h"
#include "promo/XMLReader.h"
#include "support/LocalHttpServer.h"
#include "support/OffscreenGame.h"

namespace {

class PromoViews : public OffscreenGame {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = engine::SdlWindow::Open("busgame test", 640, 360);
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context";
    for (const char* file : {"feed.xml", "icon.png", "landscape.png"}) {
      server_.Serve(std::string("/promo/") + file, ReadContent(std::string("promo/") + file),
                    "application/octet-stream");
    }
    engine::EngineConfig config = HeadlessGame::DefaultConfig();
    config.window = window_.get();
    config.network = true;
    game_.emplace(config);
    game_->services().promoFeed = server_.Url("/promo/feed.xml");
    ASSERT_FALSE(game_->engine().Boot().has_value());
    game_->Ok("pref-set FirstLaunch int 0");
    game_->Ok("load UI");
    // The fetches take wall-clock time: frames go on, 10 s at most, until the feed is in.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (XMLReader::instance->state != "done" && std::chrono::steady_clock::now() < give_up) {
      game_->Ok("advance 0.05");
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(XMLReader::iconPromo.loaded && XMLReader::landscapePromo.loaded);
    game_->Ok("advance 0.5");  // the menu's panels slide in
  }

  LocalHttpServer server_;
};

const auto kSky = [](Rgb c) { return c.b > 200 && c.g > 150 && c.r < 190; };
const auto kIconOrange = [](Rgb c) { return c.r > 230 && c.g > 140 && c.g < 215 && c.b < 110; };

TEST_F(PromoViews, ThePanelOverTheMenuAndTheIconOnTheHud) {
  game_->Ok("press UIManager.CloseUnlockEverythingMenu");
  game_->Ok("advance 0.5");
  game_->Ok("press MenuAdPage.ShowAdInGamea");
  game_->Ok("advance 0.8");
  const engine::Image panel = Shot("busgame_promo_panel");
  // The fetched picture's sky fills the top of the panel's picture.
  EXPECT_GT(Share(panel, 0.25f, 0.2f, 0.75f, 0.35f, kSky), 0.8);

  game_->Ok("press MenuAdPage.Close");
  game_->Ok("pref-set SelectedMode int 1");
  game_->Ok("pref-set SelectedLevel int 0");
  game_->Ok("load City");
  game_->Ok("advance 4.5");
  game_->Ok("press GameplayManager.StartEngine");
  game_->Ok("advance 2");
  const engine::Image hud = Shot("busgame_promo_hud");
  // The fetched icon's orange below the right end of the top strip.
  EXPECT_GT(Share(hud, 0.93f, 0.15f, 0.99f, 0.24f, kIconOrange), 0.3);
  game_->Ok("press ShowInGameIcon.OnButtonClick");
  EXPECT_EQ(game_->engine().device().opened_urls().back(), "https://example.com/truck");
}

}  // namespace
