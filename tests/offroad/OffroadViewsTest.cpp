// What a player sees of the offroad scene, drawn through SDL's offscreen driver and checked by
// their colours: the opening cut-scene with its story line, a climb in the rain (drawn), a toll
// plaza with its panel, the door cinematic with the villagers walking, and the win panel. The
// frames are kept as PNGs in the temporary folder for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "support/OffscreenGame.h"

namespace {

const auto kYellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; };
const auto kDirt = [](Rgb c) { return c.r > c.g && c.g > c.b && c.r > 70 && c.r - c.b > 25; };
const auto kGreen = [](Rgb c) { return c.g > c.r && c.g > c.b; };

// The metres a drive-to answer says were left to the target ("... 187.1 m from the target"), or
// a huge number when it says none.
double MetresLeft(const std::string& answer) {
  const std::string tail = " m from the target";
  const size_t end = answer.rfind(tail);
  const size_t begin = end == std::string::npos ? end : answer.rfind(' ', end - 1);
  if (begin == std::string::npos) return 1e9;
  return std::stod(answer.substr(begin + 1, end - begin - 1));
}

// The share of pixels whose colour differs between two frames of the same size.
double ShareChanged(const engine::Image& a, const engine::Image& b) {
  if (a.width != b.width || a.height != b.height || a.width == 0) return 0.0;
  int changed = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const uint8_t* p = a.Pixel(x, y);
      const uint8_t* q = b.Pixel(x, y);
      const int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
      changed += d > 24 ? 1 : 0;
    }
  }
  return double(changed) / (a.width * a.height);
}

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
  // Part of the way up: the autopilot still driving when the 30 s are up, well on from the start.
  const std::string goal = "drive-to Levels/Level 4/Play/Pickup Zone ";
  const double at_start = MetresLeft(game_->Run(goal + "0.1"));
  const std::string answer = game_->Run(goal + "30");
  EXPECT_NE(answer.find("after 30.0 s"), std::string::npos) << answer;
  EXPECT_LT(MetresLeft(answer), at_start - 100) << answer << " (" << at_start << " m at the start)";
  const engine::Image wet = Shot("busgame_offroad_rain_climb");
  EXPECT_GT(Share(wet, 0.2f, 0.6f, 0.8f, 1.0f, kDirt), 0.05);  // the trail under the bus
  // The rain is drawn: the same moment without it looks otherwise.
  engine::GameObject* rain = game_->engine().world().FindByPath("Rain");
  ASSERT_NE(rain, nullptr);
  rain->SetActive(false);
  const engine::Image dry = Shot("busgame_offroad_rain_climb_dry");
  EXPECT_GT(ShareChanged(wet, dry), 0.002);  // thin streaks: about half a percent of the frame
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
