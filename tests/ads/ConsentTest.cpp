/*
 * Plays the consent step through the console: what the player answers, what is remembered, and
 * what still runs after a refusal. Giving "ads consent" a word sets the answer the form will get,
 * while the bare command reads the stored state, which changes only once time has advanced.
 * Launches on the same sandbox share one store, and that is how a later launch knows the earlier
 * answer.
 */
#include <gtest/gtest.h>

#include "ads/AdsTestGame.h"

namespace {

// Two launches on one store: the first answers the form, the second must not show it again.
TEST(ConsentTest, FormShowsOnceAndItsAnswerHoldsOnLaterLaunches) {
  struct Case {
    const char* first_answer;
    const char* later_answer;  // what the player would answer, were the form shown again
    const char* ads_started;
  };
  // The later answer is the opposite of the first, so if the form were shown again both the stored
  // consent and the initialised flag would come out different.
  const Case cases[] = {
      {"granted", "refused", "ok true"},
      {"refused", "granted", "ok false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_answer);
    AdsSandbox sandbox;
    {
      auto game = sandbox.Launch();
      EXPECT_EQ(game->Run("ads consent"), "ok unknown");
      game->Ok(std::string("ads consent ") + c.first_answer);
      game->Ok(fmt::format("advance {}", kAdsReadySeconds));
      EXPECT_EQ(LogLines("consent form shown"), 1);
      EXPECT_EQ(game->Run("ads consent"), std::string("ok ") + c.first_answer);
      EXPECT_EQ(game->Run("get AdsManager._isInitialized"), c.ads_started);
    }
    // The first game has been destroyed at the end of its block, so this launch gets what it knows
    // from the store on disk.
    auto game = sandbox.Launch();
    game->Ok(std::string("ads consent ") + c.later_answer);
    game->Ok(fmt::format("advance {}", kAdsReadySeconds));
    // The first launch logged this line once, so the count of 0 covers the present launch alone.
    EXPECT_EQ(LogLines("consent form shown"), 0);
    EXPECT_EQ(game->Run("ads consent"), std::string("ok ") + c.first_answer);
    EXPECT_EQ(game->Run("get AdsManager._isInitialized"), c.ads_started);
  }
}

TEST(ConsentTest, RefusedConsentMeansNoAdsButAnalyticsAndRemoteValuesStillRun) {
  struct Case {
    const char* answer;
    const char* log;
  };
  const Case cases[] = {
      {"refused", "consent does not allow ad requests"},
      {"error", "consent information could not be updated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AdsSandbox sandbox;
    // 12 differs from the built-in value of 30, so reading it back proves that the remote fetch
    // ran despite the refusal.
    sandbox.Write("ads/remote.json", R"({"InterstitialGapSeconds": 12})");
    auto game = sandbox.Launch();
    game->Ok(std::string("ads consent ") + c.answer);
    game->Ok("load UI");
    game->Ok(fmt::format("advance {}", kAdsReadySeconds));
    EXPECT_EQ(LogLines(c.log), 1);
    EXPECT_EQ(game->Run("get AdsManager._isInitialized"), "ok false");
    game->Ok("call AdsHandler.ShowNonVideo_Interstitial");
    EXPECT_EQ(OnScreen(*game), "none");
    // "empty" tells a format that was never requested apart from one still loading or loaded but
    // hidden.
    EXPECT_NE(game->Run("ads state").find("nonVideoInterstitial: empty"), std::string::npos)
        << "nothing is requested in this run";
    game->Ok("call AdsHandler.LogEvent funmode");
    EXPECT_EQ(game->Run("events"), "ok funmode");
    EXPECT_EQ(game->Run("remote InterstitialGapSeconds"), "ok 12");
  }
}

TEST(ConsentTest, ConsoleRefusesAnswersItDoesNotKnow) {
  HeadlessGame game;
  EXPECT_EQ(game.Run("ads consent maybe"),
            "error: ads consent: expected granted, refused or error");
}

}  // namespace
