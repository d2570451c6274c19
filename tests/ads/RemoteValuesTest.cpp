/*
 * Launches the whole game in a sandbox to check when remote values replace their defaults, which
 * answers are taken, and where analytics events end up. The remote server is played by
 * ads/remote.json in the sandbox's content folder, written before the launch. Tests then advance
 * game time by set amounts to look just before or just after an answer is due, and read the
 * outcome through commands, the log and the event log on disk.
 */
#include <gtest/gtest.h>

#include "ads/AdsTestGame.h"

namespace {

// With the content's timings the analytics check answers 0.2 s after the manager starts and the
// fetch 0.5 s after that; values reach the lists only then, on the main thread.
TEST(RemoteValuesTest, ArriveOnTheirDueFrameAndTheSwitchOffStopsFullScreenAds) {
  AdsSandbox sandbox;
  sandbox.Write("ads/remote.json", R"({"AdsSwitch": false, "ShowPromoIcon": false,
                                       "InterstitialGapSeconds": 45, "PromoFeedVersion": "2"})");
  auto game = sandbox.Launch();
  game->Ok("load UI");
  // The answer is due 0.2 + 0.5 = 0.7 s after the manager starts. This stops short of it at 0.65
  // s, and the further 0.1 s below passes it.
  game->Ok("advance 0.65");
  EXPECT_EQ(game->Run("remote AdsSwitch"), "ok true") << "the start value until the answer";
  EXPECT_EQ(game->Run("remote InterstitialGapSeconds"), "ok 30");
  game->Ok("advance 0.1");
  EXPECT_EQ(game->Run("remote AdsSwitch"), "ok false");
  EXPECT_EQ(game->Run("remote ShowPromoIcon"), "ok false");
  EXPECT_EQ(game->Run("remote InterstitialGapSeconds"), "ok 45");
  EXPECT_EQ(game->Run("remote PromoFeedVersion"), "ok 2");
  EXPECT_EQ(game->Run("remote Nope"), "error: remote: no remote value named \"Nope\"");

  // Gives every first load time to finish, so that an empty screen below is the work of the switch
  // and not of ads still loading.
  game->Ok(fmt::format("advance {}", kAdsReadySeconds));
  for (const char* placement : {"ShowNonVideo_Interstitial", "ShowVideo_Interstitial",
                                "ShowRewadedAd", "ShowRectBanner", "ShowAppOpenAd"}) {
    game->Ok(std::string("call AdsHandler.") + placement);
  }
  game->Ok("advance 0.2");
  EXPECT_EQ(OnScreen(*game), "none");
  EXPECT_EQ(game->Run("get AdsHandler.NotShowAppOpenAd"), "ok false");
  // The banner did load, so the switch holds back showing an ad, not loading it.
  EXPECT_NE(game->Run("ads state")
                .find("rectBanner busgame-offline/rect-banner at bottomLeft: "
                      "loaded, hidden"),
            std::string::npos);
}

TEST(RemoteValuesTest, WhatTheServerAnswersAndWhatTheGameKeeps) {
  struct Case {
    const char* what;
    const char* server;
    // This and the gap are the reply texts expected after the fetch; true and 30 are the defaults,
    // so they mean the answer changed nothing.
    const char* ads_switch;
    const char* gap;
    const char* log;  // "" when nothing is logged
  };
  // Values are judged one by one: in the second case the gap of 45 is taken although AdsSwitch is
  // refused. The number -1e308 is valid JSON and fits a double, but lies far beyond a float's
  // limit of about 3.4e38.
  const Case cases[] = {
      {"booleans may come as text", R"({"AdsSwitch": "false", "InterstitialGapSeconds": 9})",
       "false", "9", ""},
      {"a value of the wrong type is reported and keeps the value it had; the others are taken",
       R"({"InterstitialGapSeconds": 45, "AdsSwitch": 3})", "true", "45",
       "remote.json: remote value \"AdsSwitch\" is 3, not true or false; keeping the last good "
       "value"},
      {"an answer none of whose values can be used fails the fetch", R"({"AdsSwitch": "maybe"})",
       "true", "30",
       "remote.json: remote value \"AdsSwitch\" is \"maybe\", not true or false; keeping the "
       "last good value"},
      {"a number beyond any float is reported, not turned into infinity",
       R"({"InterstitialGapSeconds": -1e308, "AdsSwitch": false})", "false", "30",
       "remote value \"InterstitialGapSeconds\" is -1e+308, out of range"},
      {"a server file that is not JSON leaves the defaults", "{not json", "true", "30",
       "remote.json: not valid JSON"},
      {"a value of no remote type fails the fetch", R"({"AdsSwitch": [false]})", "true", "30",
       "\"AdsSwitch\": expected a boolean, number or string, got [false]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsSandbox sandbox;
    sandbox.Write("ads/remote.json", c.server);
    auto game = sandbox.Launch();
    // Past the 0.7 s at which the fetch answers, so whatever it brought is already in place.
    game->Ok("advance 1");
    EXPECT_EQ(game->Run("remote AdsSwitch"), std::string("ok ") + c.ads_switch);
    EXPECT_EQ(game->Run("remote InterstitialGapSeconds"), std::string("ok ") + c.gap);
    if (*c.log) {
      EXPECT_EQ(LogLines(c.log), 1) << c.log;
    }
  }
}

TEST(AnalyticsTest, EventsAreKeptInOrderInMemoryAndInTheEventLog) {
  AdsSandbox sandbox;
  auto game = sandbox.Launch();
  // Starts the manager but leaves its 0.2 s dependency check open, which is the state the next
  // call needs.
  game->Ok("frames 1");
  game->Ok("call AdsHandler.LogEvent too_early");  // before the dependency check answers
  game->Ok("advance 0.3");
  for (const char* name : {"city_lvlnum3", "funmode", "parking_jam_level_complete_2"}) {
    game->Ok(std::string("call AdsHandler.LogEvent ") + name);
  }
  // The early event is missing here and in the file: events logged before the check answers are
  // dropped, not held for later.
  EXPECT_EQ(game->Run("events"), "ok city_lvlnum3 funmode parking_jam_level_complete_2");
  // Read while the game is still running, so each event has to be on disk by now and not wait for
  // shutdown.
  EXPECT_EQ(sandbox.Read(sandbox.data() / "events.log"),
            "city_lvlnum3\nfunmode\nparking_jam_level_complete_2\n");
}

TEST(AnalyticsTest, DeviceThatFailsTheGateStartsNothingOfTheAdManager) {
  AdsSandbox sandbox;
  // Memory in MB, just too little for the gate; the other launches use the default of 2048.
  auto game = sandbox.Launch(1199);
  // By this time a device that passes would have shown its consent form, so finding none below
  // means something.
  game->Ok(fmt::format("advance {}", kAdsReadySeconds));
  EXPECT_EQ(game->Run("get object:AdsManager"), "ok inactive");
  EXPECT_EQ(LogLines("consent form shown"), 0);
  // Game code calls these without knowing about the gate, so they must still answer ok with no
  // manager behind them.
  game->Ok("call AdsHandler.LogEvent funmode");
  game->Ok("call AdsHandler.ShowRewadedAd");
  EXPECT_EQ(game->Run("events"), "ok");
  EXPECT_EQ(game->Run("ads state").rfind("error: no ad manager is running", 0), 0u);
  // The file must not even be created, which an empty event list alone would not show.
  EXPECT_FALSE(std::filesystem::exists(sandbox.data() / "events.log"));
}

}  // namespace
