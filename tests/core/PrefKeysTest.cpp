/*
 * Checks the typed preference keys on a fresh in-memory store per case, then the table from mode
 * number to scene. Reads of unwritten keys give each key's own absent value, and Add builds on
 * that value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

TEST(PrefKeysTest, ComputedKeysUseDecimalIndicesWithoutLeadingZeros) {
  EXPECT_EQ(prefs::LevelFinishedKey(3, prefs::FinishedFamily::Parking), "Level3FinishedParking");
  EXPECT_EQ(prefs::LevelFinishedKey(10, prefs::FinishedFamily::Highway), "Level10FinishedHighway");
  EXPECT_EQ(prefs::LevelFinishedKey(0, prefs::FinishedFamily::PickDrop), "Level0FinishedPickDrop");
  EXPECT_EQ(prefs::BusKey(6), "Bus6");
}

TEST(PrefKeysTest, FreshStoreReadsTheAbsentValues) {
  engine::MemoryPreferenceStore store;
  EXPECT_EQ(prefs::Read(store, prefs::FirstLaunch), 1);
  EXPECT_EQ(prefs::Read(store, prefs::Levels), 7);
  EXPECT_EQ(prefs::Read(store, prefs::Coins), 0);
  EXPECT_FLOAT_EQ(prefs::Read(store, prefs::SFXVolume), 1.0f);
  EXPECT_EQ(prefs::Read(store, prefs::PlayerName), "");
  // Add returns the new total and stores it: 0 + 500 is 500, then 500 - 200 is 300, which the raw
  // read by key name confirms.
  EXPECT_EQ(prefs::Add(store, prefs::Coins, 500), 500);
  EXPECT_EQ(prefs::Add(store, prefs::Coins, -200), 300);
  EXPECT_EQ(store.GetInt("Coins", 0), 300);
}

TEST(PrefKeysTest, CountersHoldAtTheEndsOfTheRangeInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int stored;
    int delta;
    int expected;
  };
  // The first sum would pass kMax by 14900 and the fourth would fall 5 below kMin, so both hold at
  // the end. The last row, 100 - 300 = -200, shows that zero is no floor.
  for (const Case& c :
       {Case{kMax - 100, 15000, kMax}, Case{kMax, 1, kMax}, Case{kMax, -1, kMax - 1},
        Case{kMin + 5, -10, kMin}, Case{100, -300, -200}}) {
    SCOPED_TRACE(::testing::Message() << c.stored << " + " << c.delta);
    engine::MemoryPreferenceStore store;
    prefs::Write(store, prefs::Coins, c.stored);
    EXPECT_EQ(prefs::Add(store, prefs::Coins, c.delta), c.expected);
    EXPECT_EQ(prefs::Read(store, prefs::Coins), c.expected);
  }
}

TEST(GameModeTest, EachModeOpensItsScene) {
  // 0 and 42 lie outside 1 to 8 and still give scene 2.
  const std::pair<int, int> table[] = {{1, 2}, {2, 2}, {3, 3}, {4, 2}, {5, 2},
                                       {6, 2}, {7, 3}, {8, 4}, {0, 2}, {42, 2}};
  for (auto [mode, scene] : table) EXPECT_EQ(SceneForMode(mode), scene) << "mode " << mode;
}

}  // namespace
