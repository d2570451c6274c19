// A Career level as the player sees it: the story line over the street, the boarding at the
// first stop, the HUD while driving in the rain and the win menu. Drawn through SDL's offscreen
// driver; the frames are kept as PNGs in the temporary folder for a look by eye.
#include <gtest/gtest.h>

#include "core/SceneHelpers.h"
#include "driving/GameplayManager.h"
#include "support/OffscreenGame.h"

namespace {

class CityViews : public OffscreenGame {
 protected:
  void Load(int level) {
    game_->Ok("advance 3");
    game_->Ok("pref-set FirstLaunch int 0");
    game_->Ok("pref-set SelectedMode int 1");
    game_->Ok("pref-set SelectedLevel int " + std::to_string(level));
    game_->Ok("load City");
    game_->Ok("frames 2");
  }
};

const auto kWhiteText = [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; };

TEST_F(CityViews, StoryBoardingRainyDrivingAndTheWinMenu) {
  Load(1);  // level 1 is rainy
  game_->Ok("advance 1");
  const engine::Image story = Shot("busgame_city_story");
  // The story panel's yellow letters across the top of the screen, the street below.
  const auto yellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; };
  EXPECT_GT(Share(story, 0.15f, 0.2f, 0.85f, 0.32f, yellow), 0.03);
  const auto asphalt = [](Rgb c) { return std::abs(c.r - c.g) < 12 && c.r > 40 && c.r < 110; };
  EXPECT_GT(Share(story, 0.1f, 0.75f, 0.5f, 1.0f, asphalt), 0.3);

  game_->Ok("advance 3.2");
  game_->Ok("press GameplayManager.StartEngine");
  game_->Ok("advance 3");
  game_->Ok("drive-to PickDropLevels/Level 1/Board Passengers Trigger 120");
  const engine::Image rain_hud = Shot("busgame_city_rain_hud");
  game_->Ok("advance 4");
  const engine::Image boarding = Shot("busgame_city_boarding");
  // Rain dims the daylight: the sky is no day blue. The HUD draws the speed label and buttons;
  // in the cinematic they are gone and the cut-scene camera shows the stop.
  const auto day_sky = [](Rgb c) { return c.b > 200 && c.r < 170; };
  EXPECT_LT(Share(rain_hud, 0.0f, 0.15f, 1.0f, 0.35f, day_sky), 0.2);
  const auto button_blue = [](Rgb c) { return c.b > 150 && c.r < 90 && c.g > 90 && c.g < 180; };
  EXPECT_GT(Share(rain_hud, 0.0f, 0.0f, 1.0f, 0.2f, button_blue), 0.005);
  EXPECT_LT(Share(boarding, 0.0f, 0.0f, 1.0f, 0.2f, button_blue),
            Share(rain_hud, 0.0f, 0.0f, 1.0f, 0.2f, button_blue));

  // Straight to the finish for the menu's look.
  game_->PlayClosingAds(8);
  GameplayManager& manager = *GameplayManager::instance;
  scene::Show(manager, manager.winMenu, false);
  manager.OpenWinMenu(2000, "1000", "1000", "2000");
  game_->PlayClosingAds(1);  // the video interstitial of the win menu
  game_->Ok("advance 0.5");
  const engine::Image win = Shot("busgame_city_win");
  EXPECT_GT(Share(win, 0.3f, 0.3f, 0.7f, 0.7f, kWhiteText), 0.01);
}

}  // namespace
