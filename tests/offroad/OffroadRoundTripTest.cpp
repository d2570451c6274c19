// From the menu's Offroad and OffroadFree buttons into the offroad scene and back: a won level
// shows its coins and opens the next level in the menu; free mode starts on its own set-up.
#include "../menu/MenuFixture.h"
#include "offroad/OffRoadManager.h"
#include "platform/vehicle/VehicleController.h"

namespace {

class OffroadRoundTrip : public MenuScene {};

TEST_F(OffroadRoundTrip, MenuToLevelZeroAndBackShowsTheNewBalanceAndLevelOneOpen) {
  EnterModes(700);
  game_.Run("ads finish");
  game_.Ok("advance 0.5");
  PressMode("OffroadButton");
  EXPECT_TRUE(Active("Canvas/LevelsMenu/Level1/Open"));
  EXPECT_FALSE(Active("Canvas/LevelsMenu/Level2/Open"));
  game_.Ok("press UIManager.LevelMenuNextButton 0");
  game_.PlayClosingAds(4.2);
  game_.Ok("frames 2");
  ASSERT_EQ(game_.Ok("scene"), "ok 3 Offroad");
  ASSERT_NE(OffRoadManager::instance, nullptr);
  EXPECT_EQ(OffRoadManager::instance->currentLevel, 0);

  game_.Ok("advance 5.1");
  game_.Ok("press OffRoadManager.StartEngine");
  game_.Ok("advance 1.6");
  const std::string reply = game_.Run("drive-to Levels/Level 0/Play/Goal 120");
  ASSERT_EQ(reply.rfind("ok", 0), 0u) << reply;
  game_.Ok("advance 9.1");
  ASSERT_TRUE(Shown(OffRoadManager::instance->completePanel));
  game_.Run("ads finish");  // the win's video interstitial
  EXPECT_EQ(Pref("Coins"), "ok 1700");

  ASSERT_NO_FATAL_FAILURE(ReturnHome("OffRoadManager.Home", 4.1));
  EXPECT_EQ(TextOf("Canvas/CoinDisplay/Coins"), "1700");
  ReopenLevels("OffroadButton");
  EXPECT_TRUE(Active("Canvas/LevelsMenu/Level2/Open"));
  EXPECT_FALSE(Active("Canvas/LevelsMenu/Level3/Open"));
}

TEST_F(OffroadRoundTrip, TheOffroadFreeButtonOpensTheFreeDrive) {
  EnterModes(0);
  game_.Run("ads finish");
  game_.Ok("advance 0.5");
  PressMode("OffroadFreeModeButton", 0);
  game_.PlayClosingAds(4.2);
  game_.Ok("frames 2");
  ASSERT_EQ(game_.Ok("scene"), "ok 3 Offroad");
  EXPECT_EQ(Pref("SelectedMode"), "ok 7");
  EXPECT_TRUE(Active("Free Mode"));
  game_.Ok("advance 5.1");
  game_.Ok("press OffRoadManager.StartEngine");
  game_.Ok("advance 1.6");
  EXPECT_TRUE(OffRoadManager::instance->BusController()->engineRunning);
  EXPECT_TRUE(Active("Busses/Bus 0"));
}

}  // namespace
