/*
 * Checks that the shipped ad settings load, and that a broken file is refused with a message
 * naming the file, the key and what was expected. Each bad case copies the game's content into a
 * sandbox, swaps one piece of ads/ads.json for another, and then either loads the file directly or
 * launches the whole game on it. Direct loads are judged by the SettingsError they throw, launches
 * by the log and the replies to commands, since the game has to keep running with its ads off.
 */
#include <gtest/gtest.h>

#include "ads/AdsSettings.h"
#include "ads/AdsTestGame.h"

namespace {

// Each case breaks the shipped settings file in one place.
struct BadSettings {
  // Must match the shipped file to the letter, spaces included. Only the first match is replaced,
  // so a text that occurs several times breaks its earliest place: "seconds": 30 hits the rewarded
  // playback.
  const char* from;
  const char* to;
  // Looked for anywhere in the error, so it may stop early, as the cases that quote only the start
  // of a key list do.
  const char* message;  // after the file name
};

// Keys are given as dotted paths with list positions counted from 0, so booleans.0.value is the
// value of the first boolean. A number too large for its setting, such as 99999999999 seconds,
// gets the same message as one too small, while 1e999 does not fit a double and already fails as
// JSON.
const BadSettings kBadSettings[] = {
    {"\"fill\": true", "\"fill\": \"yes\"",
     "\"network.fill\": expected true or false, got \"yes\""},
    {"\"rewarded\": \"busgame-offline/rewarded\",", "", "\"unitIds.rewarded\": expected a unit id"},
    {"\"seconds\": 30", "\"seconds\": 0",
     "\"network.playback.rewarded.seconds\": expected a whole number >= 1, got 0"},
    {"\"loadSeconds\": 1.0", "\"loadSeconds\": -1",
     "\"network.loadSeconds\": expected a number >= 0, got -1"},
    {"\"smartBanner\": \"top\"", "\"smartBanner\": \"middle\"",
     "\"bannerPositions.smartBanner\": expected top, bottom, topLeft"},
    {"\"Name\": \"ShowPromoIcon\"", "\"Name\": \"AdsSwitch\"", "\"AdsSwitch\" repeats"},
    {"\"failShowEvery\": 0,", "\"failShowEvry\": 0,",
     "\"network.failShowEvry\": expected one of the keys fill, initSeconds"},
    {"\"formAnswer\": \"granted\"", "\"formAnswer\": \"maybe\"",
     "\"consent.formAnswer\": expected granted or refused, got \"maybe\""},
    {"{ \"Name\": \"AdsSwitch\", \"value\": true, \"defaultValue\": true },",
     "{ \"Name\": \"AdsSwitch\", \"value\": 1, \"defaultValue\": true },",
     "\"remoteValues.booleans.0.value\": expected true or false, got 1"},
    {"\"booleans\": [", "\"booleanz\": [", "\"remoteValues.booleanz\": expected one of the keys"},
    {"\"unitIds\": {", "\"unitIds\": [", "not valid JSON"},
    {"\"loadSeconds\": 1.0", "\"loadSeconds\": 1e999", "not valid JSON"},
    // Paths stay inside the folders they belong to.
    {"\"eventLog\": \"events.log\"", "\"eventLog\": \"../../../../tmp/x.log\"",
     "\"analytics.eventLog\": expected a file name inside the game's data folder"},
    {"\"eventLog\": \"events.log\"", "\"eventLog\": \"/tmp/x.log\"",
     "\"analytics.eventLog\": expected a file name inside the game's data folder"},
    {"\"server\": \"ads/remote.json\"", "\"server\": \"/etc/passwd\"",
     "\"remote.server\": expected a file name inside the content folder"},
    {"\"server\": \"ads/remote.json\"", "\"server\": \"ads/../../../../etc/passwd\"",
     "\"remote.server\": expected a file name inside the content folder"},
    {"\"seconds\": 30", "\"seconds\": 99999999999",
     "\"network.playback.rewarded.seconds\": expected a whole number >= 1, got 99999999999"},
};

TEST(AdsSettingsTest, ShippedSettingsLoad) {
  const AdsSettings settings = LoadAdsSettings(ContentDir() / "ads/ads.json");
  EXPECT_EQ(settings.remoteValues.booleans.front().Name, "AdsSwitch");
  // Positions and playback are arrays indexed by the AdFormat value, so reordering that enum moves
  // what these lines read.
  EXPECT_EQ(settings.positions[static_cast<size_t>(AdFormat::RectBanner)], 4);  // bottomLeft
  EXPECT_EQ(
      settings.network.playback[static_cast<size_t>(AdFormat::VideoInterstitial)].closableAfter, 5);
}

TEST(AdsSettingsTest, BadFilesNameTheFileTheKeyAndWhatWasExpected) {
  for (const BadSettings& bad : kBadSettings) {
    SCOPED_TRACE(bad.message);
    // A fresh copy for each case, so that one broken place never adds to the next.
    AdsSandbox sandbox;
    sandbox.Edit("ads/ads.json", bad.from, bad.to);
    const std::filesystem::path file = sandbox.content() / "ads/ads.json";
    try {
      LoadAdsSettings(file);
      // Reached only if nothing was thrown. It records a failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the very start, so this asks whether
      // the message begins with the file's path.
      EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(bad.message), std::string::npos) << message;
    }
  }
  EXPECT_THROW(LoadAdsSettings("/nonexistent/ads.json"), SettingsError);
}

TEST(AdsSettingsTest, GameWithBadSettingsGoesOnWithoutAds) {
  AdsSandbox sandbox;
  sandbox.Edit("ads/ads.json", "\"fill\": true", "\"fill\": \"yes\"");
  auto game = sandbox.Launch();
  EXPECT_EQ(LogLines("\"network.fill\": expected true or false, got \"yes\"; the game goes on "
                     "without ads"),
            1);
  game->Ok("call AdsHandler.ShowRewadedAd");
  game->Ok("call AdsHandler.LogEvent funmode");
  game->Ok("advance 6");
  EXPECT_EQ(game->Run("scene"), "ok 1 UI");
  // A bare ok means the list is empty: the funmode event logged above was accepted as a call but
  // not kept.
  EXPECT_EQ(game->Run("events"), "ok");
  EXPECT_EQ(game->Run("get AdsHandler.NotShowAppOpenAd"), "ok false") << "the switch reads off";
  EXPECT_EQ(game->Run("ads state").rfind("error: ads are off: ", 0), 0u);
  EXPECT_EQ(LogLines("consent form shown"), 0);
}

// A settings value nested a hundred thousand deep is refused before it is read; one within the
// limit but of the wrong kind is shown by its start, not printed whole.
TEST(AdsSettingsTest, DeepValuesAreRefusedAndNeverPrintedWhole) {
  // The 60 arrays sit inside the network object and the root object, 62 levels in all, which stays
  // under the limit of 64 and so reaches the check for true or false.
  const struct {
    size_t levels;
    const char* message;
  } cases[] = {
      {100000, "ads.json: nested deeper than 64 levels (at byte "},
      {60,
       "\"network.fill\": expected true or false, got an array starting [[[[[[[[...]]]]]]]]..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels);
    AdsSandbox sandbox;
    // Three levels would give [[[]]]: balanced brackets, so depth is the only thing wrong with the
    // first case.
    sandbox.Edit("ads/ads.json", "\"fill\": true",
                 "\"fill\": " + std::string(c.levels, '[') + std::string(c.levels, ']'));
    auto game = sandbox.Launch();
    game->Ok("advance 6");
    EXPECT_EQ(LogLines(std::string(c.message)), 1) << c.message;
    // Holds in both rounds, so lines logged by the first launch must be gone from the log by the
    // second.
    EXPECT_EQ(LogLines("the game goes on without ads"), 1);
    EXPECT_EQ(game->Run("scene"), "ok 1 UI");
  }
}

}  // namespace
