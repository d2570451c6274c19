// The whole loop a player makes: from the menu into Career level 0, through its stops to the
// win menu, home again, where the menu shows the new balance and level 1 open.
#include <gtest/gtest.h>

#include "../menu/MenuFixture.h"
#include "driving/GameplayManager.h"
#include "platform/vehicle/VehicleController.h"

namespace {

class CareerRoundTrip : public MenuScene {
 protected:
  void DriveTo(const std::string& path) {
    const std::string reply = game_.Run("drive-to " + path + " 240");
    ASSERT_EQ(reply.rfind("ok", 0), 0u) << path << " -> " << reply;
  }
  // Sits out a stop's cinematic.
  void AwaitHud() {
    game_.Ok("advance 1");
    for (int i = 0; i < 150 && !Shown(GameplayManager::instance->topUI); ++i) {
      game_.Ok("advance 0.1");
    }
  }
};

TEST_F(CareerRoundTrip, MenuToLevelZeroAndBackShowsTheNewBalanceAndLevelOneOpen) {
  EnterModes(700);
  game_.Run("ads finish");
  game_.Ok("advance 0.5");
  PressMode("CareerModeButton");
  game_.Ok("press UIManager.LevelMenuNextButton 0");
  game_.PlayClosingAds(4.2);  // the interstitial on the way
  game_.Ok("frames 2");
  ASSERT_EQ(game_.engine().scenes().activeSceneIndex(), 2);
  ASSERT_NE(GameplayManager::instance, nullptr);

  game_.Ok("advance 4.1");
  game_.Ok("press GameplayManager.StartEngine");
  game_.Ok("advance 2.6");
  const std::string level = "PickDropLevels/Level 0";
  DriveTo(level + "/Board Passengers Trigger");
  AwaitHud();
  DriveTo(level + "/Board Passengers Trigger 2");
  AwaitHud();
  DriveTo(level + "/Finish");
  game_.Ok("advance 5.1");
  ASSERT_TRUE(Shown(GameplayManager::instance->winMenu));
  game_.Run("ads finish");  // the win menu's video interstitial
  game_.Ok("advance 0.5");  // the menu slides in
  EXPECT_EQ(Pref("Coins"), "ok 1700");

  ASSERT_NO_FATAL_FAILURE(ReturnHome("GameplayManager.HomeButton", 6.1));
  EXPECT_EQ(TextOf("Canvas/CoinDisplay/Coins"), "1700");
  ReopenLevels("CareerModeButton");
  EXPECT_TRUE(Active("Canvas/LevelsMenu/Level2/Open"));
  EXPECT_FALSE(Active("Canvas/LevelsMenu/Level3/Open"));
}

}  // namespace
