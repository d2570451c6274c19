// From the menu's FunMode button into the fun scene and back: a level won on the way keeps its
// coins in "Coin", apart from the menu's "Coins".
#include "funmode/FunSceneManager.h"
#include "funmode/ShortLevels.h"
#include "menu/MenuFixture.h"

namespace {

class FunRoundTrip : public MenuScene {};

TEST_F(FunRoundTrip, TheFunModeButtonOpensThePlaygroundAndHomeComesBack) {
  EnterModes(500);
  PressMode("FunModeButton", 0);
  game_.PlayClosingAds(4.2);
  game_.Ok("frames 2");
  ASSERT_EQ(game_.Ok("scene"), "ok 4 Fun");
  ASSERT_NE(FunSceneManager::instance, nullptr);
  EXPECT_TRUE(Active("Busses/Bus 0"));
  game_.Run("ads finish");  // a full-screen ad on screen is watched first
  game_.Ok("press FunSceneManager.StartBtn");
  game_.PlayClosingAds(2);  // a full-screen ad on screen is watched first
  game_.Ok("press ShortLevels.LvlStart st1");
  game_.Ok("advance 3.1");
  game_.Ok("teleport FunSceneManager.busPlayer -60 3 165");
  game_.Ok("advance 8.2");
  EXPECT_EQ(Pref("Coin"), "ok 400");
  game_.Run("ads finish");  // a full-screen ad on screen is watched first
  game_.Ok("press FunSceneManager.Pause");
  game_.PlayClosingAds(4.1);
  game_.Run("ads finish");  // a full-screen ad on screen is watched first
  game_.Ok("press FunSceneManager.Home");
  game_.Ok("advance 3.1");
  game_.Ok("frames 2");
  EXPECT_EQ(game_.Ok("scene"), "ok 1 UI");
  EXPECT_EQ(Pref("Coins"), "ok 500");
  EXPECT_EQ(Pref("Coin"), "ok 400");
}

}  // namespace
