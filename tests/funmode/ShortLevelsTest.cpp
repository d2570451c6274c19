// The short levels through the console and the real fun scene: runs and their goal tiers, the
// one-at-a-time reveal, stunt levels, and the playground's "Stop" and "popUp" pads.
#include "funmode/FunFixture.h"
#include "funmode/SequentialCoinManager.h"

// Puts every test in the loaded scene with the bus already under control, so a test begins at its
// first level or pad. The loading must follow the base SetUp, which prepares the game that it runs
// on.
class ShortLevelsScene : public FunScene {
 protected:
  void SetUp() override {
    FunScene::SetUp();
    Load();
    StartDriving();
  }

  // Touches pick-ups from..to, both included, in order. Each must be shown before its touch and
  // gone after it, which checks the one-at-a-time reveal on the way. Moving away ends the contact
  // before the next touch. A failed ASSERT leaves only this helper; the calling test goes on.
  void TouchPickUps(const std::string& level, int from, int to) {
    for (int n = from; n <= to; ++n) {
      ASSERT_TRUE(Active(PickUp(level, n))) << level << " pick-up " << n << " is not shown";
      TouchAt(PickUp(level, n));
      ASSERT_FALSE(Active(PickUp(level, n))) << level << " pick-up " << n << " stayed";
      MoveAway();
    }
  }
};

// CH 1 pressed again in the middle of its run starts it over: the count and the pick-ups both
// from the first, so the run still finishes; another level's button takes the run's pick-ups
// away with it.
TEST_F(ShortLevelsScene, ALevelButtonPressedMidRunStartsTheRunOverAndItStillFinishes) {
  StartLevel("ch1");
  TouchPickUps("Checkpoint 1", 1, 3);
  EXPECT_EQ(levels().chCount, 3);
  StartLevel("ch1");
  EXPECT_EQ(levels().chCount, 0);
  EXPECT_EQ(TextOf(levels().OutOffText), "0");
  TouchPickUps("Checkpoint 1", 1, 5);
  EXPECT_EQ(Coin(), 200) << "the run started over finished";
  game_.PlayClosingAds(8.2);
  StartLevel("ch1");
  TouchPickUps("Checkpoint 1", 1, 2);
  StartLevel("g1");
  EXPECT_FALSE(Active("Levels/Checkpoint 1")) << "the unfinished run's pick-ups went";
  EXPECT_EQ(levels().chCount, 0);
  TouchPickUps("Gift 1", 1, 5);
  EXPECT_EQ(Coin(), 400);
}

TEST_F(ShortLevelsScene, TierOneFinishesOnTheFifthPickUpAndPaysTwoHundred) {
  StartLevel("ch1");
  EXPECT_EQ(levels().LvlCount, 1);
  EXPECT_TRUE(Shown(levels().CounterBar));
  EXPECT_EQ(TextOf(levels().TotalText), "5");
  EXPECT_FALSE(Shown(levels().CheckPoints));
  TouchPickUps("Checkpoint 1", 1, 4);
  EXPECT_EQ(TextOf(levels().OutOffText), "4");
  EXPECT_EQ(Coin(), 0);
  const int pulses = std::stoi(game_.Ok("haptics").substr(3));
  TouchPickUps("Checkpoint 1", 5, 5);
  EXPECT_EQ(Coin(), 200);
  EXPECT_EQ(TextOf(levels().OutOffText), "0");
  EXPECT_EQ(levels().chCount, 0);
  EXPECT_EQ(std::stoi(game_.Ok("haptics").substr(3)), pulses + 1);
  EXPECT_FALSE(Bus()->canControl);  // held for the celebration
  game_.Ok("advance 0.6");
  EXPECT_TRUE(Active("Busses/Bus 0/Confetti"));
  game_.PlayClosingAds(3.0);  // the interstitial over the win panel closed at once
  EXPECT_TRUE(Shown(levels().Completepanel));
  game_.PlayClosingAds(4.6);
  EXPECT_FALSE(Shown(levels().Completepanel));
  EXPECT_FALSE(Active("Levels/Checkpoint 1"));
  EXPECT_TRUE(Shown(levels().CheckPoints));
  EXPECT_FALSE(Shown(levels().CounterBar));
  EXPECT_TRUE(Bus()->canControl);
  EXPECT_EQ(Coin(), 200);  // paid once
}

// Tier 3 has a goal of 20 and pays 700. Nineteen pick-ups leave the bus drivable and the coins at
// 0.
TEST_F(ShortLevelsScene, TierThreeCountsNineteenThenTheTwentiethPaysSevenHundred) {
  StartLevel("g3");
  EXPECT_EQ(TextOf(levels().TotalText), "20");
  TouchPickUps("Gift 3", 1, 19);
  EXPECT_EQ(levels().chCount, 19);
  EXPECT_EQ(TextOf(levels().OutOffText), "19");
  EXPECT_TRUE(Bus()->canControl);
  EXPECT_EQ(Coin(), 0);
  TouchPickUps("Gift 3", 20, 20);
  EXPECT_EQ(Coin(), 700);
  EXPECT_FALSE(Bus()->canControl);
}

// Ch 1 holds five pick-ups; played at tier 2 (goal ten) it reveals its last and stops there.
TEST_F(ShortLevelsScene, AGroupShorterThanTheGoalStopsRevealingAtItsLast) {
  game_.Run("ads finish");  // a full-screen ad on screen is watched first
  game_.Ok("press ShortLevels.LvlStart ch1");
  // Replaces the tier that the button has just set, before the start delay is over, so a group of
  // five runs against a goal of ten.
  game_.Ok("call ShortLevels.GetLvlValue 2");
  game_.Ok("advance " + std::to_string(kLevelStart));
  TouchPickUps("Checkpoint 1", 1, 5);
  ASSERT_NE(SequentialCoinManager::instance, nullptr);
  EXPECT_EQ(SequentialCoinManager::instance->activeCoinIndex, 5);
  // Asks for one more reveal with nothing left. The index has to stay at 5 and not run on past the
  // group.
  game_.Ok("call SequentialCoinManager.Checker");
  EXPECT_EQ(SequentialCoinManager::instance->activeCoinIndex, 5);
  EXPECT_EQ(levels().chCount, 5);
  EXPECT_EQ(Coin(), 0);
  EXPECT_TRUE(Bus()->canControl);  // no finish
}

// The reveal follows the level being played: another run, then the first one again.
TEST_F(ShortLevelsScene, TheRevealAdvancesTheRunningLevelsGroupAcrossLevelsAndReplays) {
  for (const char* level : {"ch1", "g1", "ch1"}) {
    SCOPED_TRACE(level);
    StartLevel(level);
    const std::string name = std::string(level) == "ch1" ? "Checkpoint 1" : "Gift 1";
    EXPECT_TRUE(Active(PickUp(name, 1)));
    for (int n = 2; n <= 5; ++n) EXPECT_FALSE(Active(PickUp(name, n))) << n;
    TouchPickUps(name, 1, 5);
    EXPECT_EQ(levels().chCount, 0);
    game_.PlayClosingAds(8.2);
    EXPECT_TRUE(Bus()->canControl);
  }
  EXPECT_EQ(Coin(), 600);
}

// The cap of 33 is in force for the run, and the bus's usual 75 comes back on a delay after the
// touch. The loop steps single frames to time it and gives up after 5 s, in which case the time
// check fails.
TEST_F(ShortLevelsScene, AStuntCapsTopSpeedAndRestoresItThreeAndAHalfSecondsAfterTheTarget) {
  StartLevel("st2");
  EXPECT_FLOAT_EQ(Bus()->maxspeed, 33.0f);
  EXPECT_FALSE(Shown(levels().CounterBar));
  TouchAt("Levels/Stunt 2/Target", 1.2f);
  const double touched = Now();
  EXPECT_EQ(Coin(), 400);
  EXPECT_TRUE(Active("Levels/Stunt 2/Target"));  // the target stays
  while (Bus()->maxspeed != 75.0f && Now() - touched < 5) game_.Ok("frames 1");
  EXPECT_NEAR(Now() - touched, 3.5, 0.05);
  EXPECT_TRUE(Shown(levels().Completepanel));
}

// The interstitial over a stunt's win pauses the app: the win panel stays up behind it however
// long it plays, and its full time on screen comes after the close.
TEST_F(ShortLevelsScene, AStuntsWinPanelWaitsBehindTheInterstitialAndStaysItsTimeAfter) {
  StartLevel("st1");
  TouchAt("Levels/Stunt 1/Target", 1.2f);
  for (int frame = 0; frame < 600 && !Shown(levels().Completepanel); ++frame) game_.Ok("frames 1");
  ASSERT_TRUE(Shown(levels().Completepanel));
  ASSERT_EQ(game_.Run("ads state").rfind("ok nonVideoInterstitial", 0), 0u);
  game_.Ok("advance 30");
  EXPECT_TRUE(Shown(levels().Completepanel)) << "still there when the ad is closed";
  game_.Ok("ads close");
  const double closed = Now();
  while (Shown(levels().Completepanel) && Now() - closed < 10) game_.Ok("frames 1");
  EXPECT_NEAR(Now() - closed, 4.6, 0.05);  // the panel's time on screen
}

// Played again where it finished, a stunt level waits for a new jump.
TEST_F(ShortLevelsScene, AStuntPlayedAgainWhereItFinishedPaysOnlyForANewTouch) {
  StartLevel("st1");
  TouchAt("Levels/Stunt 1/Target", 1.2f);
  game_.Ok("advance 8.2");
  EXPECT_EQ(Coin(), 400);
  StartLevel("st1");
  // Starting again beside the target pays nothing by itself: the coins stay at 400 until the new
  // touch makes them 800.
  EXPECT_EQ(Coin(), 400);
  EXPECT_TRUE(Bus()->canControl);
  TouchAt("Levels/Stunt 1/Target", 1.2f);
  EXPECT_EQ(Coin(), 800);
}

// The second visit shows that the pad works again after it has been left once.
TEST_F(ShortLevelsScene, PopUpShowsAndHidesItsSignOnEveryEntryAndExit) {
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    TouchAt("PopUp 0");
    EXPECT_TRUE(Active("PopUp 0/Board"));
    MoveAway();
    EXPECT_FALSE(Active("PopUp 0/Board"));
  }
}

TEST_F(ShortLevelsScene, StopFreezesTheBusUntilTheNextLevelStart) {
  TouchAt("Stop Pad");
  EXPECT_TRUE(Body()->isKinematic);
  // Three seconds of throttle must not release the bus; only the level start below makes the body
  // dynamic again.
  game_.Ok("key accelerate down");
  game_.Ok("advance 3");
  game_.Ok("key accelerate up");
  EXPECT_TRUE(Body()->isKinematic);
  StartLevel("ch1");
  EXPECT_FALSE(Body()->isKinematic);
  EXPECT_TRUE(Bus()->canControl);
}

TEST_F(ShortLevelsScene, AnUnknownLevelNameStartsNothingAndIsLogged) {
  // Called directly with a name that none of the level buttons carries. Control and the
  // checkpoints staying as they were shows that no run began.
  game_.Ok("call ShortLevels.LvlStart ch4");
  game_.Ok("advance 2");
  EXPECT_EQ(levels().lastUnknownLevel, "ch4");
  EXPECT_TRUE(Bus()->canControl);
  EXPECT_TRUE(Shown(levels().CheckPoints));
  EXPECT_NE(game_.Ok("log").find("no level is named \"ch4\""), std::string::npos);
}

// Every level button passes its tier, so a run never starts at tier 0.
TEST_F(ShortLevelsScene, EveryLevelButtonPassesItsTier) {
  for (const auto& [name, tier] : {std::pair{"ch1", 1},
                                   {"ch2", 2},
                                   {"ch3", 3},
                                   {"g1", 1},
                                   {"g2", 2},
                                   {"g3", 3},
                                   {"st1", 1},
                                   {"st2", 2},
                                   {"st3", 3}}) {
    game_.Run("ads finish");  // a full-screen ad on screen is watched first
    game_.Ok(std::string("press ShortLevels.LvlStart ") + name);
    // Checked right after the press, because the button sets the tier at once and not at the end
    // of the start delay.
    EXPECT_EQ(levels().LvlCount, tier) << name;
    // Gives this start time to complete before the next button is pressed. No run is finished in
    // between, so each later press also takes over from a level in progress.
    game_.Ok("advance 3.2");
  }
}
