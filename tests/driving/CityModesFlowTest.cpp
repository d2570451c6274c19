// Parking, Highway, FreeDrive and the Multiplayer race, each played to its result.
#include <gtest/gtest.h>

#include <string>

#include "CityFixture.h"
#include "core/GameMode.h"
#include "driving/DropOffPassenger.h"
#include "platform/audio/Audio.h"
#include "platform/navigation/WaypointMover.h"
#include "platform/render/SkySettings.h"
#include "platform/ui/Canvas.h"

namespace {

// These tests play the city's modes headlessly. Each one loads a mode and level, lets the opening
// pass, sends the bus to named triggers, and then advances time until a menu, text or stored value
// can be checked. The order matters: the bus is driven only after StartDriving, and rewards are
// read only after the finish sequence has had its seconds. Stored values come back as text with an
// "ok " prefix, so "ok absent" means the key was not written.
constexpr int kCareer = static_cast<int>(GameMode::Career);
constexpr int kParking = static_cast<int>(GameMode::Parking);
constexpr int kMultiplayer = static_cast<int>(GameMode::Multiplayer);
constexpr int kHighway = static_cast<int>(GameMode::Highway);
constexpr int kFreeDrive = static_cast<int>(GameMode::FreeDrive);
constexpr double kCountDown = 7.0;  // "3...", "2...", "1!!!" for 2 s each, "GO!" for 1 s

class CityModesFlow : public CityScene {
 protected:
  // Asks for activeInHierarchy, so the text counts as hidden when a parent panel is switched off;
  // an unresolved reference also gives false.
  bool StoryShown() {
    engine::GameObject* text = world().Resolve(manager().storyText);
    return text && text->activeInHierarchy();
  }
  // A missing sky object or component yields a marker text, so a comparison fails with a readable
  // message instead of dereferencing null.
  std::string Weather() {
    engine::GameObject* sky = world().Resolve(manager().sky);
    auto* settings = sky ? sky->GetComponent<engine::SkySettings>() : nullptr;
    return settings ? settings->weather : "(no sky)";
  }
};

TEST_F(CityModesFlow, ParkingLevelEndsInTheWinMenuWithoutDoorOrPassengers) {
  Load(kParking, 4);
  EXPECT_EQ(TextOf(manager().storyText), "Park your Bus while CAREFULLY avoiding the obstacles");
  EXPECT_TRUE(Active("City"));
  EXPECT_FALSE(Active("Highway"));
  StartDriving();
  DriveTo("ParkingLevels/Level 4/Finish");
  game_.Ok("advance 2.1");  // no door and no drop-off: the menu comes after 2 s
  EXPECT_TRUE(Shown(manager().winMenu));
  EXPECT_EQ(Pref("Coins"), "ok 5000");
  EXPECT_EQ(Pref("Level4FinishedParking"), "ok 1");
  EXPECT_EQ(Pref("UnlockLevelParking"), "ok 1") << "one more than was stored";
  for (const DropOffPassenger* passenger : world().ComponentsOfType<DropOffPassenger>()) {
    EXPECT_FALSE(passenger->gameObject().activeInHierarchy()) << "nobody gets off when parking";
  }
  engine::GameObject* canvas = world().Resolve(manager().mainCanvas);
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->GetComponent<engine::Canvas>()->worldCamera.empty())
      << "the main canvas keeps drawing over the screen";
}

TEST_F(CityModesFlow, HighwayIsStormyWhateverTheLevelAndIsWonAtItsFinish) {
  Load(kHighway, 2);  // level 2 alone would be a sunny day
  EXPECT_EQ(Weather(), manager().StormSkyBox);
  EXPECT_TRUE(Shown(manager().Storm));
  EXPECT_TRUE(Active("Highway"));
  EXPECT_TRUE(Shown(manager().highwayTrafficAI));
  StartDriving();
  DriveTo("HighwayLevels/Level 2/Board Passengers Trigger");
  // The bus has to finish each stop before it is sent on to the next trigger.
  AwaitStop();
  DriveTo("HighwayLevels/Level 2/Board Passengers Trigger 2");
  AwaitStop();
  DriveTo("HighwayLevels/Level 2/Finish");
  // substr(3) drops the "ok " prefix. The balance is read at the finish but before the reward, so
  // the check isolates the reward: "ok 40" here would require "ok 3040" after the 5.1 s.
  const int road_coins = std::stoi(Pref("Coins").substr(3));  // picked up on the way
  game_.Ok("advance 5.1");
  EXPECT_TRUE(Shown(manager().winMenu));
  EXPECT_EQ(Pref("Coins"), "ok " + std::to_string(road_coins + 3000));
  EXPECT_NE(game_.Ok("events").find("highway_lvlnum2"), std::string::npos);
}

TEST_F(CityModesFlow, WeatherFollowsTheStoredLevelInEveryOtherMode) {
  struct Case {
    int mode, level;
    const char* weather;
  };
  for (const Case c : {Case{kFreeDrive, 4, "rain"}, Case{kParking, 0, "storm"},
                       Case{kMultiplayer, 4, "rain"}, Case{kParking, 8, "day"}}) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.level));
    Load(c.mode, c.level);
    EXPECT_EQ(Weather(), c.weather);
    // Checks both directions: the rain object must be shown in the rain cases and hidden in the
    // storm and day ones. The std::string makes this a text comparison, not one of pointers.
    EXPECT_EQ(Shown(manager().Rain), std::string(c.weather) == "rain");
  }
}

TEST_F(CityModesFlow, FreeDriveLogsItsEventAndItsFinishWritesNoLevelKeys) {
  Load(kFreeDrive, 6);
  EXPECT_EQ(TextOf(manager().storyText), "Drive your heart out in the free drive mode");
  EXPECT_FALSE(Shown(manager().nextLevelButton));
  EXPECT_NE(game_.Ok("events").find("cityfreemode"), std::string::npos);
  // Level 6 was selected at load, yet the controller runs this mode as level 0.
  EXPECT_EQ(manager().currentLevel, 0);
  StartDriving();
  DriveTo("FreeDriveMode/Finish", 400);
  game_.Ok("advance 5.1");
  EXPECT_TRUE(Shown(manager().winMenu));
  EXPECT_EQ(Pref("Coins"), "ok 1000");
  EXPECT_EQ(Pref("UnlockLevelPickDrop"), "ok absent");
  EXPECT_EQ(Pref("Level6FinishedPickDrop"), "ok absent");
}

TEST_F(CityModesFlow, MultiplayerCountsDownInRealTimeThenOneOpponentRaces) {
  Load(kMultiplayer, 0);
  EXPECT_EQ(TextOf(manager().storyText), "3...");
  // At half speed, 2.1 real seconds are only 1.05 game seconds, so a count-down on game time would
  // still read "3..." at the next check.
  game_.engine().clock().SetTimeScale(0.5);  // the count-down keeps real time
  game_.Ok("advance 2.1");
  EXPECT_EQ(TextOf(manager().storyText), "2...");
  EXPECT_EQ(manager().BusBody()->drag, 500.0f) << "the bus cannot roll before GO";
  // This brings the total to 6.1 s, inside the "GO!" second that runs from 6 to 7; the following
  // advance reaches 7.1 s, when the engine button is up.
  game_.Ok("advance 4");
  EXPECT_EQ(TextOf(manager().storyText), "GO!");
  game_.Ok("advance 1");
  EXPECT_TRUE(Shown(manager().startEngineButton));
  EXPECT_LT(manager().BusBody()->drag, 500.0f);
  int racing = 0;
  for (const engine::ObjectRef& opponent : manager().multiplayerOpponents) {
    racing += Shown(opponent) ? 1 : 0;
  }
  EXPECT_EQ(racing, 1);
  EXPECT_FALSE(Shown(manager().nextLevelButton));
}

// A full-screen ad over the opening pauses the app as a phone does: the story line (game time)
// and the race's count-down (real time) stand still with the sound until it closes, then run
// their whole course; the opponent waits for GO.
TEST_F(CityModesFlow, AFullScreenAdHoldsTheOpeningUntilItCloses) {
  struct Case {
    int mode;
    const char* shown;  // the story panel's text before and under the ad
    double rest;        // seconds of the opening left when the ad came
    const char* after;  // the text just after those seconds
  };
  // Career's opening lasts 4 s and the "3..." lasts 2 s; the 1 s played before the ad leaves 3 and
  // 1.
  for (const Case c :
       {Case{kCareer, nullptr, 3.0, nullptr}, Case{kMultiplayer, "3...", 1.0, "2..."}}) {
    SCOPED_TRACE(c.mode);
    Load(c.mode, 0);
    const std::string opening = TextOf(manager().storyText);
    if (c.shown) {
      EXPECT_EQ(opening, c.shown);
    }
    game_.Ok("advance 1");
    game_.Ok("call AdsHandler.ShowNonVideo_Interstitial");
    // An assertion, because the checks below mean nothing unless the ad is really up; rfind with
    // position 0 tests for a prefix.
    ASSERT_EQ(game_.Run("ads state").rfind("ok nonVideoInterstitial", 0), 0u);
    const double game_time = Now();
    // Far longer than what is left of either opening, so a timer still running behind the ad would
    // change the text or bring up the engine button.
    game_.Ok("advance 20");
    EXPECT_EQ(Now(), game_time) << "the game clock holds behind the ad";
    EXPECT_TRUE(game_.engine().audio().AllPaused());
    EXPECT_EQ(TextOf(manager().storyText), opening);
    EXPECT_TRUE(StoryShown());
    EXPECT_FALSE(Shown(manager().startEngineButton));
    for (const engine::ObjectRef& opponent : manager().multiplayerOpponents) {
      const engine::GameObject* bus = world().Resolve(opponent);
      const auto* mover = bus ? bus->GetComponent<engine::WaypointMover>() : nullptr;
      EXPECT_FALSE(mover && mover->enabled()) << "no opponent starts under the ad";
    }
    game_.Ok("ads close");
    EXPECT_FALSE(game_.engine().audio().AllPaused());
    // Stops 0.1 s short of the remaining time, and the next advance ends 0.1 s past it. For the
    // race that is 0.9 s, still "3...", then 1.1 s, now "2...".
    game_.Ok(fmt::format("advance {}", c.rest - 0.1));
    EXPECT_TRUE(StoryShown());
    EXPECT_EQ(TextOf(manager().storyText), opening);
    game_.Ok("advance 0.2");
    if (c.after) {
      EXPECT_EQ(TextOf(manager().storyText), c.after);
    } else {
      EXPECT_TRUE(Shown(manager().startEngineButton));
    }
  }
}

TEST_F(CityModesFlow, MultiplayerIsWonByReachingTheFinishFirst) {
  Load(kMultiplayer, 0, 100);
  StartDriving(kCountDown);
  DriveTo("MultiplayerMode/Finish");
  game_.Ok("advance 4.1");  // fade, "YOU Win!" for 2.5 s, then the menu
  EXPECT_EQ(TextOf(manager().storyText), "YOU Win!");
  EXPECT_TRUE(Shown(manager().winMenu));
  // The 100 coins passed to Load plus the 3000 reward; the cash text below shows the reward alone.
  EXPECT_EQ(Pref("Coins"), "ok 3100");
  EXPECT_EQ(TextOf(manager().totalCashText), "3000");
  EXPECT_EQ(Pref("UnlockLevelPickDrop"), "ok absent");
}

TEST_F(CityModesFlow, MultiplayerIsLostWhenTheOpponentGetsThereFirst) {
  Load(kMultiplayer, 0, 100);
  // One second beyond the 7 s count-down, so the opponent is already released.
  game_.Ok("advance 8");
  // The player never starts the engine; the opponent drives its route to the end.
  for (int second = 0; second < 240 && !Shown(manager().failMenu); ++second) {
    game_.Ok("advance 1");
  }
  ASSERT_TRUE(Shown(manager().failMenu)) << "the opponent never finished";
  EXPECT_EQ(TextOf(manager().storyText), "YOU LOSE!");
  EXPECT_FALSE(Shown(manager().winMenu));
  EXPECT_EQ(Pref("Coins"), "ok 100");
  EXPECT_FALSE(Bus()->canControl);
}

}  // namespace
