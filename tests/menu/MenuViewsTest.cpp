// The offer menu and the garage as a player sees them, drawn through SDL's offscreen driver and
// checked by their colours where the panels are. The frames are kept as PNGs in the temporary
// folder for a look by eye.
#include <gtest/gtest.h>

#include "support/OffscreenGame.h"

namespace {

constexpr Rgb kOfferCard{0x6c, 0x5c, 0xe7};
constexpr Rgb kVideoPurple{0x9b, 0x59, 0xb6};
constexpr Rgb kProceedRed{0xe8, 0x55, 0x3a};

class MenuViews : public OffscreenGame {
 protected:
  void Press(const std::string& button) {
    game_->Ok("press " + button);
    game_->Ok("advance 0.6");
  }
};

TEST_F(MenuViews, OfferMenuGarageAndModesShowTheirVideoButtons) {
  game_->Ok("pref-set FirstLaunch int 0");  // a returning player
  game_->Ok("pref-set adsRemoved int 1");   // the no-ads slot is closed
  game_->PassSplash();
  game_->Ok("expect scene == 1 UI");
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
  // The city button top left opens the city's five modes.
  EXPECT_GT(Share(modes, 0.1f, 0.33f, 0.25f, 0.4f, kProceedRed), 0.4);
  game_->Ok("press UIManager.CityModesButton");
  game_->Ok("advance 4.5");  // the loading screen slides away after 4 s
  const engine::Image city = Shot("busgame_city_modes");
  // The highway button top right, its video badge on its lower right corner.
  EXPECT_GT(Share(city, 0.86f, 0.37f, 0.94f, 0.41f, kVideoPurple), 0.4);
}

}  // namespace
