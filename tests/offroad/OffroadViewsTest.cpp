// What a player sees of the offroad scene, drawn through SDL's offscreen driver and checked by
// their colours: the opening cut-scene with its story line, a climb in the rain, a toll plaza
// with its panel, the door cinematic with the villagers walking, and the win panel. The frames
// are kept as PNGs in the temporary folder for a look by eye.
#include <gtest/gtest.h>

#include <string>

#include "support/OffscreenGame.h"

namespace {

const auto kYellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; };
const auto kDirt = [](Rgb c) { return c.r > c.g && c.g > c.b && c.r > 70 && c.r - c.b > 25; };
const auto kGreen = [](Rgb c) { return c.g > c.r && c.g > c.b; };

class OffroadViews : public OffscreenGame {
 protected:
  void Open(int level, int coins = 5000) {
    game_->Ok("advance 3");
    game_->Ok("pref-set FirstLaunch int 0");
    game_->Ok("pref-set SelectedMode int 3");
    game_->Ok("pref-set SelectedLevel int " + std::to_string(level));
    game_->Ok("pref-set Coins int " + std::to_string(coins));
    game_->Ok("load Offroad");
    game_->Ok("frames 2");
  }
  void Drive(int level, int coins = 5000) {
    Open(level, coins);
    game_->Ok("advance 5.1");
    game_->Ok("press OffRoadManager.StartEngine");
    game_->Ok("advance 1.6");
  }
};

TEST_F(OffroadViews, TheOpeningCutSceneWithItsStoryLine) {
  Open(4);
  game_->Ok("advance 1.5");
  const engine::Image frame = Shot("busgame_offroad_opening");
  EXPECT_GT(Share(frame, 0.2f, 0.2f, 0.8f, 0.32f, kYellow), 0.05);  // the story line
  EXPECT_GT(Share(frame, 0.0f, 0.45f, 1.0f, 1.0f, kGreen), 0.2);    // the hills
}

TEST_F(OffroadViews, ClimbingAHillInTheRain) {
  Drive(4);  // levels 1, 4, 7... rain
  EXPECT_EQ(game_->Run("get OffRoadManager.Rain"), "ok active");
  // Part of the way up: still driving when the 30 s are up, not stuck at the start.
  const std::string answer = game_->Run("drive-to Levels/Level 4/Play/Pickup Zone 30");
  EXPECT_NE(answer.find("after 30.0 s"), std::string::npos) << answer;
  const engine::Image frame = Shot("busgame_offroad_rain_climb");
  EXPECT_GT(Share(frame, 0.2f, 0.6f, 0.8f, 1.0f, kDirt), 0.05);  // the trail under the bus
}

TEST_F(OffroadViews, ATollPlazaWithItsPanel) {
  Drive(3);
  game_->Ok("drive-to Levels/Level 3/Play/Toll Plaza 1 60");
  game_->Ok("advance 0.5");
  const engine::Image frame = Shot("busgame_offroad_toll");
  EXPECT_GT(Share(frame, 0.3f, 0.3f, 0.7f, 0.42f, kYellow), 0.05);  // "TOLL PLAZA"
}

TEST_F(OffroadViews, TheDoorCinematicWithThePassengersWalking) {
  Drive(1);
  game_->Ok("drive-to Levels/Level 1/Play/Pickup Zone 90");
  game_->Ok("press OffRoadManager.DoorOpen");
  game_->Ok("advance 5");
  const engine::Image frame = Shot("busgame_offroad_door");
  EXPECT_GT(Share(frame, 0.0f, 0.3f, 1.0f, 1.0f, kGreen), 0.1);
}

TEST_F(OffroadViews, TheWinPanel) {
  Drive(2);
  game_->Ok("drive-to Levels/Level 2/Play/Goal 90");
  game_->PlayClosingAds(6);
  game_->Ok("advance 0.5");
  const engine::Image frame = Shot("busgame_offroad_win");
  EXPECT_GT(Share(frame, 0.25f, 0.15f, 0.75f, 0.3f, kYellow), 0.05);  // "LEVEL COMPLETE!"
}

}  // namespace
