#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsTestGame.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace {

class AdFormatsTest : public ::testing::Test {
 protected:
  // A fresh launch, straight to the menu (no splash app-open ad), with every first load done.
  void Launch(const std::string& before_start = "") {
    // Ends the previous game before the next one starts; assignment alone would build the new one
    // while the old was still alive.
    game.reset();
    game = sandbox.Launch();
    // Has to go before the menu loads and the clock advances: by the end of that wait the first
    // loads are over, and a fill or preference setting would come too late for them.
    if (!before_start.empty()) game->Ok(before_start);
    game->Ok("load UI");
    game->Ok(fmt::format("advance {}", kAdsReadySeconds));
  }
  std::string Run(const std::string& line) { return game->Run(line); }

  // Declared before the game so that it is destroyed after it: members go in reverse order, and
  // the game was launched from this sandbox.
  AdsSandbox sandbox;
  std::unique_ptr<HeadlessGame> game;
};

TEST_F(AdFormatsTest, InterstitialsShowWithFillOnAndNotWithFillOff) {
  struct Case {
    const char* fill;
    const char* placement;
    const char* on_screen;
  };
  const Case cases[] = {
      {"on", "ShowNonVideo_Interstitial", "nonVideoInterstitial"},
      {"on", "ShowVideo_Interstitial", "videoInterstitial"},
      {"off", "ShowNonVideo_Interstitial", "none"},
      {"off", "ShowVideo_Interstitial", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.placement) + " with fill " + c.fill);
    Launch(std::string("ads fill ") + c.fill);
    game->Ok(std::string("call AdsHandler.") + c.placement);
    EXPECT_EQ(OnScreen(*game), c.on_screen);
    const bool fill = std::string(c.fill) == "on";
    // Without fill no ad is up, and finishing one would be answered with an error.
    if (fill) game->Ok("ads finish");
    // Closing reloads; a show that finds nothing asks for one, and without fill gets none.
    game->Ok("advance 2");
    // The first ad has been used up, so with fill on this second show passes only if a replacement
    // was loaded in the meantime.
    game->Ok(std::string("call AdsHandler.") + c.placement);
    EXPECT_EQ(OnScreen(*game), fill ? c.on_screen : "none");
    // Expected in the fill-off rows too: the flag is true even when the request put nothing on
    // screen.
    EXPECT_EQ(Run("get AdsHandler.NotShowAppOpenAd"), "ok true");
  }
}

TEST_F(AdFormatsTest, RewardedVideoGrantsOnlyWhenWatchedToItsEnd) {
  struct Case {
    const char* how;
    std::vector<std::string> steps;
    const char* rewards;
  };
  // The 30 and 29 second rows sit on either side of the video's end. In the first the reward comes
  // from time alone, and closing afterwards must neither remove it nor add a second.
  const Case cases[] = {
      {"finished at once", {"ads finish"}, "ok 1"},
      {"played out, then closed", {"advance 30", "ads close"}, "ok 1"},
      {"closed a second before the end", {"advance 29", "ads close"}, "ok 0"},
      {"closed at once", {"ads close"}, "ok 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Launch();
    game->Ok("pref-set RewardNumber int 4");
    game->Ok("call AdsHandler.ShowRewadedAd");
    // An assertion, because the steps below need an ad to act on; a failure here leaves the whole
    // test, later rows included.
    ASSERT_EQ(OnScreen(*game), "rewarded");
    for (const std::string& step : c.steps) game->Ok(step);
    EXPECT_EQ(Run("get AdsManager.rewardsEarned"), c.rewards);
    // The right side is true just for the rows that expect one reward, so the log line has to
    // appear with the grant and be absent without it.
    EXPECT_EQ(LogLines("reward earned for RewardNumber 4"), c.rewards == std::string("ok 1"));
    const std::string state = Run("ads state");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(state.rfind("ok none", 0), 0u) << state;
    EXPECT_NE(state.find("rewarded: loading"), std::string::npos) << "a closed video is replaced";
    // The replacement was still loading a moment ago; this wait gives it time to finish.
    game->Ok("advance 1.1");
    EXPECT_NE(Run("ads state").find("rewarded: loaded"), std::string::npos);
  }
}

TEST_F(AdFormatsTest, RewardedButtonWithNothingLoadedShowsNothingAndGrantsNothing) {
  Launch("ads fill off");
  game->Ok("pref-set RewardNumber int 2");
  game->Ok("call AdsHandler.ShowRewadedAd");
  EXPECT_EQ(OnScreen(*game), "none");
  EXPECT_EQ(Run("get AdsHandler.NotShowAppOpenAd"), "ok true");
  EXPECT_EQ(Run("get AdsManager.rewardsEarned"), "ok 0");
  // The refusal confirms by a second route that no ad is up.
  EXPECT_EQ(Run("ads finish"), "error: no ad is on screen");
}

TEST_F(AdFormatsTest, VideoInterstitialCannotBeClosedBeforeItsCloseButtonShows) {
  Launch();
  game->Ok("call AdsHandler.ShowVideo_Interstitial");
  // Both ways of closing, the command and the overlay's own button, are tried before any time has
  // passed. After 5 seconds the same button has to work.
  EXPECT_EQ(Run("ads close"), "error: the close button of the videoInterstitial is not shown yet");
  EXPECT_EQ(Run("press AdOverlay.Close").rfind("error", 0), 0u) << "its button is locked too";
  game->Ok("advance 5");
  game->Ok("press AdOverlay.Close");
  EXPECT_EQ(OnScreen(*game), "none");
}

TEST_F(AdFormatsTest, AppOpenAdIsSkippedOnTheReturnRightAfterAFullScreenAdOnly) {
  game = sandbox.Launch();
  game->Ok("advance 5.2");  // the splash asks at 5 s; the ad waits 0.1 s
  EXPECT_EQ(OnScreen(*game), "appOpen");
  EXPECT_EQ(Run("get AdsManager.isShowingAd"), "ok true");
  game->Ok("ads close");
  EXPECT_EQ(Run("get AdsManager.isShowingAd"), "ok false");
  game->Ok("advance 1.1");  // a new app-open ad loads

  game->Ok("call AdsHandler.ShowNonVideo_Interstitial");
  game->Ok("ads close");  // back in the game: the suppressed return
  game->Ok("advance 0.2");
  EXPECT_EQ(OnScreen(*game), "none");
  EXPECT_EQ(Run("get AdsHandler.NotShowAppOpenAd"), "ok false") << "consumed by that return";

  game->Ok("app-pause on");  // the player leaves the app and comes back
  game->Ok("app-pause off");
  game->Ok("advance 0.2");
  EXPECT_EQ(OnScreen(*game), "appOpen");
}

// The offroad and fun pauses stop scaled time, so the app-open check of a return waits there:
// a second full-screen ad and return meanwhile still show no app-open ad once time runs again.
TEST_F(AdFormatsTest, TwoReturnsUnderAStoppedClockShowNoAppOpenAdAfterTheirAds) {
  Launch();
  game->Ok("call AdsHandler.ShowNonVideo_Interstitial");
  game->engine().clock().SetTimeScale(0);
  game->Ok("ads close");  // the pause's ad; its return waits for time to run
  game->Ok("advance 1");
  game->Ok("call AdsHandler.ShowNonVideo_Interstitial");
  game->Ok("ads close");  // home's ad, still under the paused scene
  game->engine().clock().SetTimeScale(1);
  game->Ok("advance 0.5");
  EXPECT_EQ(OnScreen(*game), "none");
  game->Ok("app-pause on");  // the return after that may show one
  game->Ok("app-pause off");
  game->Ok("advance 0.2");
  EXPECT_EQ(OnScreen(*game), "appOpen");
}

// The phone locked with an ad on screen and unlocked again: the ad still covers the game, which
// stays held until the ad closes; and the other way round, an ad's close leaves a game in the
// background held until it comes back.
TEST_F(AdFormatsTest, TheBackgroundAndAFullScreenAdHoldTheGameEachOnItsOwn) {
  game = sandbox.Launch();
  game->Ok("advance 5.2");
  ASSERT_EQ(OnScreen(*game), "appOpen");
  EXPECT_EQ(Run("app-pause").substr(0, 5), "ok on") << "behind the app-open ad";
  game->Ok("app-pause on");
  game->Ok("app-pause off");
  EXPECT_EQ(Run("app-pause").substr(0, 5), "ok on") << "the ad still holds the game";
  game->Ok("ads close");
  EXPECT_EQ(Run("app-pause").substr(0, 6), "ok off");

  game->Ok("advance 1.1");
  game->Ok("call AdsHandler.ShowNonVideo_Interstitial");
  ASSERT_EQ(OnScreen(*game), "nonVideoInterstitial");
  game->Ok("app-pause on");
  game->Ok("ads close");
  EXPECT_EQ(Run("app-pause").substr(0, 5), "ok on") << "still in the background";
  game->Ok("app-pause off");
  EXPECT_EQ(Run("app-pause").substr(0, 6), "ok off");
}

TEST_F(AdFormatsTest, RemoveAdsFlagsSkipTheirFormatsOnly) {
  Launch("pref-set removeads int 1");
  const std::string state = Run("ads state");
  for (const char* line :
       {"nonVideoInterstitial: empty", "rewarded: empty", "videoInterstitial: loaded",
        "appOpen: loaded", "smartBanner ", "rectBanner "}) {
    EXPECT_NE(state.find(line), std::string::npos) << line << " in\n" << state;
  }
  // The leading separator is needed: the rectangle's unit id ends in "rect-banner", so a search
  // for "banner " alone would match that line as well.
  EXPECT_EQ(state.find("| banner "), std::string::npos) << state;
}

TEST_F(AdFormatsTest, BannersLoadShownExceptTheRectangleWhichWaitsForItsPlacement) {
  Launch();
  std::string state = Run("ads state");
  EXPECT_NE(state.find("banner busgame-offline/banner at bottom: loaded, shown"), std::string::npos)
      << state;
  EXPECT_NE(state.find("rectBanner busgame-offline/rect-banner at bottomLeft: loaded, hidden"),
            std::string::npos)
      << state;
  EXPECT_EQ(Run("get AdsManager.isBannerAdShown"), "ok true");
  game->Ok("call AdsHandler.ShowRectBanner");
  // No time is advanced after the call: the rectangle was already loaded, so it has to change from
  // hidden to shown at once.
  EXPECT_NE(Run("ads state").find("at bottomLeft: loaded, shown"), std::string::npos);
}

TEST_F(AdFormatsTest, TestModeUsesThePublishedSampleIds) {
  // The edit comes before the launch so that the game starts from the changed splash scene.
  sandbox.Edit("scenes/splash.json", "\"isTestAds\": false", "\"isTestAds\": true");
  game = sandbox.Launch(512);
  game->Ok("frames 1");
  const std::pair<const char*, const char*> ids[] = {
      {"bannerAdUnitId", "ca-app-pub-3940256099942544/6300978111"},
      {"smartbannerAdUnitId", "ca-app-pub-3940256099942544/6300978111"},
      {"rectBannerAdUnitId", "ca-app-pub-3940256099942544/6300978111"},
      {"nonVideoInterstitialAdUnitId", "ca-app-pub-3940256099942544/1033173712"},
      {"videoInterstitialAdUnitId", "ca-app-pub-3940256099942544/1033173712"},
      {"rewardedAdUnitId", "ca-app-pub-3940256099942544/5224354917"},
      {"appOpenAdUnitId", "ca-app-pub-3940256099942544/9257395921"},
  };
  // Several fields expect the same id, so the field name is added to the message to tell which one
  // failed.
  for (const auto& [field, id] : ids) {
    EXPECT_EQ(Run(std::string("get AdsManager.") + field), std::string("ok ") + id) << field;
  }
}

}  // namespace
