// What a player sees: the splash, the menu and a drive down the test street, drawn through SDL's
// offscreen driver and checked by their colours where the panels and the bus are. The frames are
// kept as PNGs in the temporary folder for a look by eye.
#include <gtest/gtest.h>

#include "support/OffscreenGame.h"

namespace {

class ScreenViews : public OffscreenGame {};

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
  game_->PassSplash();
  game_->Ok("expect scene == 1 UI");
  game_->Ok("advance 1");
  const engine::Image frame = Shot("busgame_menu");
  // Five tiles across the middle, the first in its flag's green; the title in yellow above.
  const Rgb first_tile{0, 104, 71};
  EXPECT_GT(Share(frame, 0.085f, 0.45f, 0.1f, 0.65f, [&](Rgb c) { return Near(c, first_tile); }),
            0.8);
  const auto yellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; };
  EXPECT_GT(Share(frame, 0.25f, 0.15f, 0.75f, 0.3f, yellow), 0.05);
}

TEST_F(ScreenViews, NameEntryShowsWhatIsTypedAndAFullScreenAdCoversTheMenu) {
  game_->PassSplash();
  game_->Ok("advance 1");
  game_->Ok("press UIManager.ChooseCharacter 2");
  game_->Ok("advance 0.6");
  game_->Ok("click 0.5 0.444");  // the name field
  game_->Ok("type MARIA");
  game_->Ok("frames 2");
  const engine::Image name = Shot("busgame_name_entry");
  // The white field in the middle holds the typed name in dark letters.
  const auto white = [](Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; };
  const auto ink = [](Rgb c) { return c.r < 90 && c.g < 90 && c.b < 120; };
  EXPECT_GT(Share(name, 0.28f, 0.39f, 0.72f, 0.5f, white), 0.6);
  EXPECT_GT(Share(name, 0.44f, 0.41f, 0.56f, 0.48f, ink), 0.05);
  game_->Ok("press UIManager.EnterName");
  game_->Ok("advance 0.6");
  game_->Ok("call AdsHandler.ShowNonVideo_Interstitial");
  game_->Ok("frames 2");
  const engine::Image ad = Shot("busgame_fullscreen_ad");
  // The menu dimmed behind it, the yellow countdown in the middle, the close button top right.
  const auto dim = [](Rgb c) { return c.r < 40 && c.g < 50 && c.b < 60; };
  const auto yellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; };
  EXPECT_GT(Share(ad, 0.0f, 0.8f, 0.3f, 1.0f, dim), 0.9);
  EXPECT_GT(Share(ad, 0.47f, 0.53f, 0.53f, 0.63f, yellow), 0.1);
  const auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  EXPECT_GT(Share(ad, 0.91f, 0.04f, 0.97f, 0.15f, light), 0.4);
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
