/*
 * Checks how watched videos add up to an offer's grant, which slots close with it, and what the
 * menu shows when it opens. The tests seed a JournalStore, then either pass a reward number to
 * rewards::GrantReward or open the menu, and compare the lines a JournalDisplay collected, so the
 * order of steps counts as much as their content. Slot index and reward number are separate
 * numberings: slot 1 is advanced by kUnlockAllLevels, slot 3 by kUnlockLargePack. Each test or
 * table row builds its own store, so no count carries over.
 */
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "menu/rewards/OfferSlots.h"
#include "menu/rewards/RewardDispatch.h"
#include "menu/rewards/RewardFakes.h"
#include "menu/rewards/RewardUnlocks.h"

namespace {

using Lines = std::vector<std::string>;
using rewards::kOfferSlots;

// Bus 0 is left out: AllBusesOwned holds without a key for it, so a test that relied on Bus0 being
// stored would not find it. Seeding keeps these keys out of the journal.
void OwnAllBuses(JournalStore& store) {
  for (int bus = 1; bus < prefs::kBusCount; ++bus) store.Seed(prefs::BusKey(bus), 1);
}
// Offroad is left out on purpose of the rule, not by accident of the list: AllLevelsUnlocked looks
// to these three modes, and the grants leave UnlockLevelOffroad unwritten.
void UnlockLevels(JournalStore& store) {
  for (const char* key : {"UnlockLevelPickDrop", "UnlockLevelParking", "UnlockLevelHighway"}) {
    store.Seed(key, prefs::kLastUnlockableLevel);
  }
}

TEST(OfferSlotsTest, FullGameSlotCountsFifteenVideosThenGrantsEverything) {
  JournalStore store;
  JournalDisplay display;
  for (int video = 1; video <= 14; ++video) {
    rewards::GrantReward(store, rewards::kUnlockFullGame, display);
    EXPECT_EQ(display.steps.back(), fmt::format("slot 0 text {}/15", video));
  }
  // Fourteen of fifteen must leave no trace but the counter: no slot closed and none of the three
  // goods handed out early.
  EXPECT_TRUE(display.Only("close").empty());
  EXPECT_FALSE(rewards::AllLevelsUnlocked(store));
  EXPECT_FALSE(rewards::AllBusesOwned(store));
  EXPECT_FALSE(rewards::AdsRemovedFlag(store));

  rewards::GrantReward(store, rewards::kUnlockFullGame, display);
  EXPECT_EQ(display.Only("slot").back(), "slot 0 text 15/15");
  // The full game contains what slots 1, 4 and 2 sell, so they close along with slot 0. Slot 3
  // sells coins, which can be bought again, and stays open.
  EXPECT_EQ(display.Only("close"), (Lines{"close 0", "close 1", "close 4", "close 2"}));
  EXPECT_TRUE(rewards::AllLevelsUnlocked(store));
  EXPECT_TRUE(rewards::AllBusesOwned(store));
  EXPECT_TRUE(rewards::AdsRemovedFlag(store));
  EXPECT_FALSE(store.HasKey("UnlockLevelOffroad"));
  EXPECT_FALSE(store.HasKey("removeads")) << "the ad formats' own flag is never written";
}

TEST(OfferSlotsTest, LargePackPaysOnTheEighthVideoAndStartsOver) {
  JournalStore store;
  store.Seed(prefs::Coins.name, 250);
  JournalDisplay display;
  for (int video = 1; video <= 7; ++video) {
    rewards::GrantReward(store, rewards::kUnlockLargePack, display);
  }
  EXPECT_EQ(prefs::Read(store, prefs::Coins), 250);
  // Drops the seven progress lines so that the next comparison holds the paying video's steps
  // alone.
  display.steps.clear();

  rewards::GrantReward(store, rewards::kUnlockLargePack, display);
  // The full count is shown before the reset, and the reset text has spaces around its slash,
  // unlike the progress text. The coins go from 250 to 10250, and the stored counter returns to 0,
  // which lets the next video read 1/8.
  EXPECT_EQ(display.steps, (Lines{"slot 3 text 8/8", "slot 3 text 0 / 8", "coins label"}));
  EXPECT_EQ(prefs::Read(store, prefs::Coins), 10250);
  EXPECT_EQ(prefs::Read(store, prefs::UnlockLargePackAdCounter), 0);

  display.steps.clear();
  rewards::GrantReward(store, rewards::kUnlockLargePack, display);
  EXPECT_EQ(display.steps, Lines{"slot 3 text 1/8"});
  EXPECT_EQ(prefs::Read(store, prefs::Coins), 10250);
}

// Slot 0 closes once levels, buses and ads are all settled, whichever slot supplied the last
// piece. Slot 4 brings buses and ad removal, so with levels already unlocked it closes 4, 2 and
// then 0. Slot 2 closes slot 4 only if the buses are owned as well.
TEST(OfferSlotsTest, EarnedSlotClosesTheOffersItCompletes) {
  struct Case {
    const char* what;
    int slot;
    bool buses_owned, levels_unlocked, ads_removed;
    Lines closed;
  };
  const Case cases[] = {
      {"levels, nothing else earned", 1, false, false, false, {"close 1"}},
      {"levels, buses owned but ads on", 1, true, false, false, {"close 1"}},
      {"levels, buses owned and ads off", 1, true, false, true, {"close 1", "close 0"}},
      {"remove ads, nothing else earned", 2, false, false, false, {"close 2"}},
      {"remove ads, buses owned", 2, true, false, false, {"close 2", "close 4"}},
      {"remove ads, buses and levels", 2, true, true, false, {"close 2", "close 4", "close 0"}},
      {"remove ads, levels only", 2, false, true, false, {"close 2"}},
      {"special offer, nothing else earned", 4, false, false, false, {"close 4", "close 2"}},
      {"special offer, levels unlocked", 4, false, true, false, {"close 4", "close 2", "close 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JournalStore store;
    if (c.buses_owned) OwnAllBuses(store);
    if (c.levels_unlocked) UnlockLevels(store);
    if (c.ads_removed) store.Seed(prefs::adsRemoved.name, 1);
    const rewards::OfferSlot& slot = kOfferSlots[static_cast<size_t>(c.slot)];
    // One video short of the target, so a single grant earns the slot: a target of 10 is seeded as
    // 9 and ends at 10. Unlike the large pack, these counters stay at their target.
    store.Seed(slot.counter.name, slot.target - 1);
    JournalDisplay display;

    rewards::GrantReward(store, slot.reward_number, display);

    EXPECT_EQ(display.Only("close"), c.closed);
    EXPECT_EQ(prefs::Read(store, slot.counter), slot.target);
  }
}

// The grant happens on reaching the target exactly. Starting from 10, the next video makes 11,
// which is shown as 11/10 but unlocks and closes nothing.
TEST(OfferSlotsTest, CounterPastItsTargetGrantsNothingMore) {
  JournalStore store;
  store.Seed(prefs::UnlockAllLevelsAdCounter.name, 10);
  JournalDisplay display;
  rewards::GrantReward(store, rewards::kUnlockAllLevels, display);
  EXPECT_EQ(display.steps, Lines{"slot 1 text 11/10"});
  EXPECT_FALSE(rewards::AllLevelsUnlocked(store));
}

TEST(OfferSlotsTest, OpeningTheMenuClosesSlotsFromTheStoredState) {
  struct Case {
    const char* what;
    bool buses_owned, levels_unlocked, ads_removed;
    std::vector<int> closed;
  };
  // Closing on open follows from what is owned, not from the counters, which are unset here. Buses
  // alone close nothing, because slot 4 also needs the ads off. The order of the list is part of
  // the expectation, with slot 0 last.
  const Case cases[] = {
      {"fresh player", false, false, false, {}},
      {"levels unlocked", false, true, false, {1}},
      {"ads removed", false, false, true, {2}},
      {"buses owned, ads on", true, false, false, {}},
      {"buses owned, ads off", true, false, true, {2, 4}},
      {"everything", true, true, true, {1, 2, 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JournalStore store;
    if (c.buses_owned) OwnAllBuses(store);
    if (c.levels_unlocked) UnlockLevels(store);
    if (c.ads_removed) store.Seed(prefs::adsRemoved.name, 1);
    EXPECT_EQ(rewards::OfferSlotsClosedOnOpen(store), c.closed);
  }
}

TEST(OfferSlotsTest, OpeningTheMenuClosesThenWritesEveryProgressText) {
  JournalStore store;
  store.Seed(prefs::UnlockLargePackAdCounter.name, 3);
  store.Seed(prefs::UnlockFullGameAdCounter.name, 12);
  store.Seed(prefs::adsRemoved.name, 1);
  JournalDisplay display;
  rewards::ShowOfferSlots(store, display);
  // Slots close before any text is written, and closed slot 2 still gets its text. Counters that
  // were not seeded read as 0.
  EXPECT_EQ(display.steps, (Lines{"close 2", "slot 3 text 3/8", "slot 0 text 12/15",
                                  "slot 4 text 0/10", "slot 2 text 0/10", "slot 1 text 0/10"}));
  // Opening the menu may only read; a write here would change progress without a video.
  EXPECT_TRUE(store.writes.empty());
}

}  // namespace
