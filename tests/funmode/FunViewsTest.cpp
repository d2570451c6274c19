// What a player sees of the fun scene, drawn through SDL's offscreen driver and checked by their
// colours: free driving among the signs, a run with its counter, a bus in the air over a stunt
// ramp, and the celebration and complete panel. The frames are kept as PNGs in the temporary
// folder for a look by eye.
#include <gtest/gtest.h>

#include "support/OffscreenGame.h"

namespace {

const auto kGrass = [](Rgb c) { return c.g > 150 && c.r < 150 && c.b < 120; };
const auto kYellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; };

class FunViews : public OffscreenGame {
 protected:
  void Drive() {
    game_->Ok("advance 3");
    game_->Ok("pref-set FirstLaunch int 0");
    game_->Ok("pref-set SelectedMode int 8");
    game_->Ok("load Fun");
    game_->Ok("frames 2");
    game_->Run("ads finish");  // a full-screen ad on screen is watched first
    game_->Ok("press FunSceneManager.StartBtn");
    game_->Ok("advance 2");
  }
};

TEST_F(FunViews, FreeDrivingAmongTheSigns) {
  Drive();
  game_->Ok("key accelerate down");
  game_->Ok("advance 4");
  game_->Ok("key accelerate up");
  const engine::Image frame = Shot("busgame_fun_free");
  EXPECT_GT(Share(frame, 0.0f, 0.45f, 1.0f, 1.0f, kGrass), 0.25);
  // A sign's board beside the road, left of the bus.
  const auto board = [](Rgb c) { return c.r > 150 && c.g > 120 && c.b < 110 && c.r > c.g; };
  EXPECT_GT(Share(frame, 0.0f, 0.35f, 0.1f, 0.5f, board), 0.02);
}

TEST_F(FunViews, ACheckpointRunShowsItsCounter) {
  Drive();
  game_->Run("ads finish");  // a full-screen ad on screen is watched first
  game_->Ok("press ShortLevels.LvlStart ch2");
  game_->Ok("advance 3.1");
  game_->Ok("drive-to Levels/Checkpoint 2/Pickups/Pick 1");
  game_->Ok("drive-to Levels/Checkpoint 2/Pickups/Pick 2");
  const engine::Image frame = Shot("busgame_fun_run");
  // "2 / 10" on its dark bar at the top middle: the yellow count and the white total.
  EXPECT_GT(Share(frame, 0.42f, 0.17f, 0.5f, 0.25f, kYellow), 0.03);
  const auto white = [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; };
  EXPECT_GT(Share(frame, 0.5f, 0.17f, 0.6f, 0.25f, white), 0.03);
}

TEST_F(FunViews, ABusInTheAirOverAStuntRamp) {
  Drive();
  game_->Run("ads finish");  // a full-screen ad on screen is watched first
  game_->Ok("press ShortLevels.LvlStart st2");
  game_->Ok("advance 3.1");
  game_->Ok("key accelerate down");
  game_->Ok("advance 13.1");
  const engine::Image frame = Shot("busgame_fun_jump");
  // The red target on the deck ahead, the grass of the gap under the bus.
  const auto red = [](Rgb c) { return c.r > 200 && c.g < 120 && c.b < 100; };
  EXPECT_GT(Share(frame, 0.35f, 0.45f, 0.65f, 0.6f, red), 0.05);
  EXPECT_GT(Share(frame, 0.3f, 0.76f, 0.45f, 0.8f, kGrass), 0.3);
}

TEST_F(FunViews, TheCelebrationThenTheCompletePanel) {
  Drive();
  game_->Run("ads finish");  // a full-screen ad on screen is watched first
  game_->Ok("press ShortLevels.LvlStart st1");
  game_->Ok("advance 3.1");
  game_->Ok("teleport FunSceneManager.busPlayer -60 3 165");
  game_->Ok("advance 1.5");
  const engine::Image party = Shot("busgame_fun_celebration");
  // Confetti of every colour over the sky.
  const auto colourful = [](Rgb c) {
    return (c.r > 200 && c.b < 100) || (c.g > 200 && c.b < 100 && c.r < 100) ||
           (c.b > 200 && c.r < 100);
  };
  EXPECT_GT(Share(party, 0.2f, 0.15f, 0.8f, 0.35f, colourful), 0.002);
  game_->Ok("advance 2.2");
  game_->Run("ads close");  // the interstitial loaded before the fill was switched off
  game_->Ok("frames 2");
  const engine::Image panel = Shot("busgame_fun_complete");
  EXPECT_GT(Share(panel, 0.3f, 0.38f, 0.7f, 0.48f, kYellow), 0.05);  // "LEVEL COMPLETE!"
  EXPECT_GT(Share(panel, 0.8f, 0.0f, 1.0f, 0.14f, kYellow), 0.01);   // "COIN" 400
}

}  // namespace
