/*
 * Checks how videos for a game mode are counted and when their buttons disappear, using fakes that
 * record store writes and display steps in order. A request stores the mode and then the reward
 * number, and the grant later reads that mode back to find the counter to raise. A refresh writes
 * nothing; it reports each mode's count and hides a button after two videos or enough offroad
 * progress.
 */
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "menu/rewards/ModeVideos.h"
#include "menu/rewards/RewardDispatch.h"
#include "menu/rewards/RewardFakes.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ModeVideosTest, ModeVideoCountsTowardTheStoredModeAndHidesAtTwo) {
  struct Case {
    int rewarded_mode;
    int counter_before;
    Lines writes;
    Lines steps;
  };
  // The second finished video hides the button, so a counter of 1 becomes 2 and the step ends in
  // "hidden". Modes 4 and -1 are outside the table, and the grant then neither writes nor shows
  // anything.
  const Case cases[] = {
      {0, 0, {"HighwayAdCounter=1"}, {"mode 0 video 1"}},
      {1, 1, {"ParkingAdCounter=2"}, {"mode 1 video 2 hidden"}},
      {2, 0, {"MultiPlayerAdCounter=1"}, {"mode 2 video 1"}},
      {3, 1, {"CityFreeAdCounter=2"}, {"mode 3 video 2 hidden"}},
      {4, 1, {}, {}},
      {-1, 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("RewardedMode {}", c.rewarded_mode));
    JournalStore store;
    store.Seed(prefs::RewardedMode.name, c.rewarded_mode);
    // All counters start equal, so only the key in the recorded write tells which mode was
    // credited.
    for (const rewards::ModeVideo& mode : rewards::kModeVideos) {
      store.Seed(mode.counter.name, c.counter_before);
    }
    JournalDisplay display;
    rewards::GrantReward(store, rewards::kModesRewarded, display);
    EXPECT_EQ(store.writes, c.writes);
    EXPECT_EQ(display.steps, c.steps);
  }
}

TEST(ModeVideosTest, OffroadProgressHidesTheModeVideoButtons) {
  struct Case {
    int offroad;
    Lines steps;  // Highway, Parking, Multiplayer, FreeDrive
  };
  // Offroad progress hides the buttons from the last mode to the first: free drive at 3,
  // multiplayer at 4, parking at 5 and highway at 6.
  const Case cases[] = {
      {0, {"mode 0 video 0", "mode 1 video 0", "mode 2 video 0", "mode 3 video 0"}},
      {3, {"mode 0 video 0", "mode 1 video 0", "mode 2 video 0", "mode 3 video 0 hidden"}},
      {4, {"mode 0 video 0", "mode 1 video 0", "mode 2 video 0 hidden", "mode 3 video 0 hidden"}},
      {5,
       {"mode 0 video 0", "mode 1 video 0 hidden", "mode 2 video 0 hidden",
        "mode 3 video 0 hidden"}},
      {6,
       {"mode 0 video 0 hidden", "mode 1 video 0 hidden", "mode 2 video 0 hidden",
        "mode 3 video 0 hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("UnlockLevelOffroad {}", c.offroad));
    JournalStore store;
    store.Seed(prefs::UnlockLevelOffroad.name, c.offroad);
    JournalDisplay display;
    rewards::RefreshModeVideos(store, display);
    EXPECT_EQ(display.steps, c.steps);
    EXPECT_TRUE(store.writes.empty());
  }
}

TEST(ModeVideosTest, RefreshHidesAButtonOnceItsModeHadTwoVideos) {
  JournalStore store;
  store.Seed(prefs::HighwayAdCounter.name, 1);
  store.Seed(prefs::ParkingAdCounter.name, 2);
  // A count of 3 lies past the limit and must still hide the button, so the test is for two or
  // more and not for exactly two.
  store.Seed(prefs::MultiPlayerAdCounter.name, 3);
  JournalDisplay display;
  rewards::RefreshModeVideos(store, display);
  EXPECT_EQ(display.steps, (Lines{"mode 0 video 1", "mode 1 video 2 hidden",
                                  "mode 2 video 3 hidden", "mode 3 video 0"}));
}

TEST(ModeVideosTest, ModeVideoRequestStoresModeThenNumber) {
  JournalStore store;
  rewards::RequestModeVideo(store, 2);  // no facade in this test: nothing is shown
  EXPECT_EQ(store.writes, (Lines{"RewardedMode=2", "RewardNumber=13"}));
}

}  // namespace
