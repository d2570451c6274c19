/*
 * Boots a headless game into the splash scene and moves game time forward by text commands to
 * check when the app-open ad is requested and when the menu scene opens. Requests are counted from
 * the recent log lines, while scene and object state is read through command replies. The later
 * tests load the splash again to show that the request is not repeated and that the objects
 * surviving a scene load stay single.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device/SystemDevice.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "support/HeadlessGame.h"

namespace {

// Matches the exact wording of the log line, so rewording that message brings the count to 0.
int AppOpenRequests() {
  const auto lines = engine::log::Recent();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("splash: app-open ad requested") != std::string::npos;
  }));
}

TEST(SplashTest, FreshStartOpensTheMenuAfterSixSeconds) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  EXPECT_EQ(game.Run("scene"), "ok 0 Splash");
  EXPECT_EQ(game.Run("pref ShowFirstInter"), "ok 1");
  EXPECT_EQ(game.engine().device().TargetFrameRate(), 60);
  EXPECT_EQ(game.Run("get SplashManager.once"), "ok true");

  game.Ok("advance 5");
  EXPECT_EQ(AppOpenRequests(), 1) << "the app-open ad is asked for after 5 s";
  EXPECT_EQ(game.Run("get SplashManager.once"), "ok false");
  game.Ok("advance 0.2");
  EXPECT_EQ(game.Run("ads state").rfind("ok appOpen", 0), 0u);
  // These 10 s do not count towards the splash: about 5.2 s had run before, and the menu opens
  // only within the 0.95 s after the ad closes.
  game.Ok("advance 10");
  EXPECT_EQ(game.Run("scene"), "ok 0 Splash") << "the game holds behind the ad";
  game.Ok("ads close");
  game.Ok("advance 0.75");
  EXPECT_EQ(game.Run("scene"), "ok 0 Splash") << "not before 5.9 s of game time";
  game.Ok("advance 0.2");
  EXPECT_EQ(game.Run("scene"), "ok 1 UI");
}

TEST(SplashTest, AppOpenAdIsRequestedOncePerRunHoweverOftenTheSplashLoads) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  for (int round = 0; round < 3; ++round) {
    game.PassSplash();
    EXPECT_EQ(game.Run("scene"), "ok 1 UI");
    game.Ok("load 0");
  }
  game.Ok("advance 6");
  EXPECT_EQ(AppOpenRequests(), 1);
  EXPECT_EQ(game.Run("scene"), "ok 1 UI") << "without an ad the splash still takes 6 s";
}

TEST(SplashTest, FacadeAndGateSurviveSceneLoadsAsSingleObjects) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("advance 6");
  game.Ok("load 0");
  game.Ok("frames 1");  // the second copies go at the end of their first frame
  int facades = 0, gates = 0;
  for (engine::GameObject* root : game.engine().world().roots()) {
    // Adds 1 for a matching name, so a surviving duplicate gives 2 and a lost object 0.
    facades += root->name() == "AdsHandler";
    gates += root->name() == "NoInterNet";
  }
  EXPECT_EQ(facades, 1);
  EXPECT_EQ(gates, 1);
  EXPECT_EQ(game.Run("get AdsHandler.Instance"), "ok active");
  EXPECT_EQ(game.Run("get NoInterNet.Instances"), "ok active");
}

}  // namespace
