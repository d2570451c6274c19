/*
 * Checks what a reward number does once its video has been watched. The table and five-video tests
 * hand GrantReward a JournalStore and a JournalDisplay directly, while the world tests use the
 * overload that reads prefs::RewardNumber and finds the displays among the scene's components. The
 * last two tests run a whole headless game: the number is stored before the ad opens, and the
 * grant follows from watching it through. Writes and steps are compared in order, so reordering a
 * grant's effects shows up here.
 */
#include <gtest/gtest.h>

#include "ads/AdsTestGame.h"
#include "core/PrefKeys.h"
#include "menu/rewards/RewardDispatch.h"
#include "menu/rewards/RewardFakes.h"
#include "menu/rewards/RewardUnlocks.h"
#include "platform/TestWorld.h"
#include "platform/scene/GameObject.h"

namespace {

using Lines = std::vector<std::string>;

// One row per number, so a renumbered constant or a missing label update fails under its own
// trace. Rewards 0, 7, 8 and 12 all add 500 coins, 1000 to 1500, but differ in what the display is
// told. Number 13 lands on mode 0 because no RewardedMode is stored. Numbers outside the range, 16
// and -1, must do nothing at all.
TEST(RewardDispatchTest, EachRewardNumberWritesItsKeysAndShowsItsSteps) {
  struct Case {
    int number;
    Lines writes;
    Lines steps;
  };
  // Every case starts from 1000 coins and an otherwise fresh store.
  const Case cases[] = {
      {0, {"Coins=1500"}, {}},
      {1, {"UnlockFullGameAdCounter=1"}, {"slot 0 text 1/15"}},
      {2, {"RemoveAdsAdCounter=1"}, {"slot 2 text 1/10"}},
      {3, {"UnlockAllLevelsAdCounter=1"}, {"slot 1 text 1/10"}},
      {4, {"Coins=1100"}, {"coins label"}},
      {5, {"UnlockLargePackAdCounter=1"}, {"slot 3 text 1/8"}},
      {6, {"SpecialOfferAdCounter=1"}, {"slot 4 text 1/10"}},
      {7, {"Coins=1500"}, {"coins label"}},
      {8, {"Coins=1500"}, {}},
      {9, {"LvlAdCounter=1"}, {"levels video 1"}},
      {10, {"BusAdCounter=1"}, {"buses video 1"}},
      {11, {}, {"bus trial"}},
      {12, {"Coins=1500"}, {"hide enough-coin panel"}},
      {13, {"HighwayAdCounter=1"}, {"mode 0 video 1"}},
      {14, {}, {"refuel 10"}},
      {15, {}, {"open toll"}},
      {16, {}, {}},
      {-1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("RewardNumber {}", c.number));
    JournalStore store;
    // Seeded rather than written, so the starting coins do not appear among the expected writes.
    store.Seed(prefs::Coins.name, 1000);
    JournalDisplay display;
    rewards::GrantReward(store, c.number, display);
    EXPECT_EQ(store.writes, c.writes);
    EXPECT_EQ(display.steps, c.steps);
  }
}

// Both counters follow the same rule, five videos for everything, so one body runs for each and
// `levels` picks the expectations.
TEST(RewardDispatchTest, FifthLevelOrBusVideoUnlocksAllOfThem) {
  for (const int number : {rewards::kLevelsRewarded, rewards::kBussesRewarded}) {
    const bool levels = number == rewards::kLevelsRewarded;
    SCOPED_TRACE(levels ? "levels" : "buses");
    JournalStore store;
    JournalDisplay display;
    for (int video = 1; video <= 4; ++video) rewards::GrantReward(store, number, display);
    // Checks both goods, so four videos of one kind may not unlock the other kind either.
    EXPECT_FALSE(rewards::AllLevelsUnlocked(store) || rewards::AllBusesOwned(store));
    EXPECT_FALSE(levels ? rewards::LevelVideoDone(store) : rewards::BusVideoDone(store));

    // Forgets the counter writes 1 to 4, leaving what the fifth video stores: the counter first,
    // then one key per unlocked item, in this order.
    store.writes.clear();
    rewards::GrantReward(store, number, display);
    const Lines expected_writes = levels ? Lines{"LvlAdCounter=5", "UnlockLevelParking=14",
                                                 "UnlockLevelPickDrop=14", "UnlockLevelHighway=14"}
                                         : Lines{"BusAdCounter=5", "Bus1=1", "Bus2=1", "Bus3=1",
                                                 "Bus4=1",         "Bus5=1", "Bus6=1"};
    EXPECT_EQ(store.writes, expected_writes);
    EXPECT_EQ(display.steps.back(), levels ? "levels video 5 unlocked" : "buses video 5 unlocked");
    EXPECT_TRUE(levels ? rewards::LevelVideoDone(store) : rewards::BusVideoDone(store));
    // Offroad is not part of the levels reward; its key must stay absent rather than be written as
    // 0.
    EXPECT_FALSE(store.HasKey("UnlockLevelOffroad"));
  }
}

// A scene object that shows rewards, found by the dispatch wherever it sits.
class DisplayComponent : public engine::Component, public JournalDisplay {};

TEST(RewardDispatchTest, WorldDispatchReadsTheLastStoredNumberAndTellsEveryDisplay) {
  TestWorld t;
  // The displays sit on two unrelated objects, so the dispatch has to search the world instead of
  // relying on one menu object.
  auto& first = t.world.CreateObject("menu").AddComponent<DisplayComponent>();
  auto& second = t.world.CreateObject("garage").AddComponent<DisplayComponent>();
  prefs::Write(t.prefs, prefs::RewardNumber, rewards::kUnlockAllLevels);
  // Overwrites the first number. If the earlier request were still honoured, the UnlockAllLevels
  // counter would read 1 below.
  prefs::Write(t.prefs, prefs::RewardNumber, rewards::kWatch500Video);

  rewards::GrantReward(t.world);

  // The coins are granted once, not once per display: two displays still make 500, while both are
  // told to refresh their label.
  EXPECT_EQ(prefs::Read(t.prefs, prefs::Coins), 500);
  EXPECT_EQ(prefs::Read(t.prefs, prefs::UnlockAllLevelsAdCounter), 0);
  EXPECT_EQ(first.steps, Lines{"coins label"});
  EXPECT_EQ(second.steps, Lines{"coins label"});
}

// The grant must not depend on anyone showing it. The seventh video is already stored, so this one
// is the eighth: it pays 10000 and resets the counter.
TEST(RewardDispatchTest, SceneWithoutDisplaysStillGetsTheStoreWrites) {
  TestWorld t;
  prefs::Write(t.prefs, prefs::RewardNumber, rewards::kUnlockLargePack);
  prefs::Write(t.prefs, prefs::UnlockLargePackAdCounter, 7);
  rewards::GrantReward(t.world);
  EXPECT_EQ(prefs::Read(t.prefs, prefs::Coins), 10000);
  EXPECT_EQ(prefs::Read(t.prefs, prefs::UnlockLargePackAdCounter), 0);
}

// Offline, the request returns false and leaves RewardNumber untouched, so a refused press cannot
// replace a number stored earlier.
TEST(RewardDispatchTest, OfferButtonsStoreTheirNumberOnlyWithANetwork) {
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    JournalStore store;
    const engine::SystemDevice device{engine::DeviceOverrides{2048, "Test", online, false}};
    EXPECT_EQ(rewards::RequestOfferVideo(store, device, rewards::kUnlockLargePack), online);
    EXPECT_EQ(store.writes, online ? Lines{"RewardNumber=5"} : Lines{});
  }
}

// Through the real ad manager and its offline network, driven from the console.
TEST(RewardDispatchTest, OnlyAVideoWatchedToItsEndGrants) {
  struct Case {
    const char* how;
    Lines steps;
    const char* counter;
  };
  // Closing the ad is not what decides: after 30 seconds a close still grants, after 10 it does
  // not. "ok absent" means the counter key was not written at all, which differs from a stored 0.
  const Case cases[] = {
      {"finished", {"ads finish"}, "ok 1"},
      {"played out, then closed", {"advance 30", "ads close"}, "ok 1"},
      {"closed early", {"advance 10", "ads close"}, "ok absent"},
      {"closed at once", {"ads close"}, "ok absent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    AdsSandbox sandbox;
    auto game = sandbox.Launch();
    game->Ok("load UI");
    game->Ok(fmt::format("advance {}", kAdsReadySeconds));
    game->Ok("pref-set RewardNumber int 5");
    game->Ok("call AdsHandler.ShowRewadedAd");
    // Makes sure the ad really opened; otherwise the "ok absent" rows would pass without testing
    // anything.
    ASSERT_EQ(OnScreen(*game), "rewarded");
    for (const std::string& step : c.steps) game->Ok(step);
    EXPECT_EQ(game->Run("pref UnlockLargePackAdCounter"), c.counter);
  }
}

TEST(RewardDispatchTest, TenthRemoveAdsVideoHidesTheBannersAndMarksTheOffer) {
  AdsSandbox sandbox;
  auto game = sandbox.Launch();
  game->Ok("load UI");
  game->Ok(fmt::format("advance {}", kAdsReadySeconds));
  game->Ok("call AdsHandler.ShowRectBanner");
  // Both banners must be visible first, or finding them hidden at the end would prove nothing.
  const std::string before = game->Run("ads state");
  ASSERT_NE(before.find("at bottom: loaded, shown"), std::string::npos) << before;
  ASSERT_NE(before.find("at bottomLeft: loaded, shown"), std::string::npos) << before;
  // Nine videos are already counted, so the one finished below is the tenth and earns the offer.
  game->Ok("pref-set RemoveAdsAdCounter int 9");
  game->Ok("pref-set RewardNumber int 2");
  game->Ok("call AdsHandler.ShowRewadedAd");
  game->Ok("ads finish");
  EXPECT_EQ(game->Run("pref adsRemoved"), "ok 1");
  EXPECT_EQ(game->Run("pref removeads"), "ok absent") << "ads are not switched off by the offer";
  // The banners are hidden but stay loaded, so the check looks for both words.
  const std::string state = game->Run("ads state");
  EXPECT_NE(state.find("| banner busgame-offline/banner at bottom: loaded, hidden"),
            std::string::npos)
      << state;
  EXPECT_NE(state.find("at bottomLeft: loaded, hidden"), std::string::npos) << state;
}

}  // namespace
