// The offer menu, the coin videos, the bus trial and the mode videos, played through the menu's
// own buttons and the offline ad network.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/ui/Button.h"

namespace {

// Plays the rewarded videos behind the offer menu, the garage, the level menu and the city modes,
// and checks counters, prefs and what is on screen. A test usually stores a counter just short of
// its goal, enters the main menu with the ads ready, and lets WatchVia press the button, end the
// video and wait for the next one. Interstitials that come up between panels are closed by
// SitOutAd before the next press. The offline test runs on a bare HeadlessGame so that it can cut
// the network itself after start-up.
constexpr const char* kStore = "Canvas/StoreMenu";
constexpr const char* kGarage = "Canvas/GarageMenu";
constexpr double kAdsReady = 3.0;  // consent, the network and the first loads have answered

class Offers : public MenuScene {
 protected:
  // A returning player with `coins`, with the ads ready, on the main menu.
  void EnterMainMenu(int coins) {
    game_.Ok("pref-set FirstLaunch int 0");
    game_.Ok("pref-set Coins int " + std::to_string(coins));
    Enter();
    // Waiting here means the first video button a test presses already has a video to show.
    game_.Ok("advance " + std::to_string(kAdsReady));
    Press("UIManager.CloseUnlockEverythingMenu");
  }
  std::string OnScreen() {
    const std::string reply = game_.Run("ads state");
    // The reply may run over several lines; the first one names the ad on screen, such as "ok
    // none" or "ok rewarded". Without a line break find gives npos and the whole reply is kept.
    return reply.substr(0, reply.find('\n'));
  }
  // Ends an interstitial the menu showed on its way, as a player watching it would.
  void SitOutAd() {
    if (OnScreen() != "ok none") game_.Ok("ads finish");
  }
  // A video button, the rewarded video it brings, and how the player leaves the video.
  void WatchVia(const std::string& button, const char* leave = "ads finish") {
    Press(button, 0.1);
    // A fatal failure leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_EQ(OnScreen(), "ok rewarded") << button;
    game_.Ok(leave);
    game_.Ok("advance " + std::to_string(kAdsReady));  // the next video loads
  }
  // Slot(0, "AdCounter") gives "Canvas/StoreMenu/Slot0/AdCounter".
  std::string Slot(int slot, const std::string& entry) {
    return std::string(kStore) + "/Slot" + std::to_string(slot) + "/" + entry;
  }
};

struct OfferCase {
  const char* button;
  int slot;
  const char* counter;
  int before;          // the counter's stored value
  const char* leave;   // "ads finish" watches to the end, "ads close" leaves at once
  const char* text;    // the slot's progress text afterwards
  const char* stored;  // the counter afterwards
  int coins;           // the balance afterwards, from 1000
};

TEST_F(Offers, OfferVideoToItsEndAdvancesTheSlotAndClosingEarlyDoesNot) {
  // The large pack rows start one short of its eight videos: finishing pays 10000 coins, 1000 to
  // 11000, and starts the counter again at 0, while closing early keeps 7. Texts are compared
  // exactly, so the spaces in "0 / 8" after the payout matter.
  const OfferCase cases[] = {
      {"UnlockFullGame", 0, "UnlockFullGameAdCounter", 0, "ads finish", "1/15", "ok 1", 1000},
      {"UnlockFullGame", 0, "UnlockFullGameAdCounter", 0, "ads close", "0/15", "ok 0", 1000},
      {"UnlockAllLevels", 1, "UnlockAllLevelsAdCounter", 4, "ads finish", "5/10", "ok 5", 1000},
      {"RemoveAds", 2, "RemoveAdsAdCounter", 2, "ads close", "2/10", "ok 2", 1000},
      {"UnlockLargePack", 3, "UnlockLargePackAdCounter", 7, "ads finish", "0 / 8", "ok 0", 11000},
      {"UnlockLargePack", 3, "UnlockLargePackAdCounter", 7, "ads close", "7/8", "ok 7", 1000},
      {"UnlockSpecialOffer", 4, "SpecialOfferAdCounter", 0, "ads finish", "1/10", "ok 1", 1000},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.leave);
    // Written for each row, because the one before leaves its own result: the first ends at 1 and
    // the second needs to start from 0.
    game_.Ok(std::string("pref-set ") + c.counter + " int " + std::to_string(c.before));
    EnterMainMenu(1000);
    Press("UIManager.AddCoinsButton");
    ASSERT_TRUE(Active(kStore));
    WatchVia(std::string("UIManager.") + c.button, c.leave);
    EXPECT_EQ(TextOf(Slot(c.slot, "AdCounter")), c.text);
    EXPECT_EQ(Pref(c.counter), c.stored);
    EXPECT_EQ(Pref("Coins"), "ok " + std::to_string(c.coins));
    // The balance is checked twice, in the store and in the coin display, since the label has to
    // be rewritten as well.
    EXPECT_EQ(TextOf("Canvas/CoinDisplay/Coins"), std::to_string(c.coins));
  }
}

TEST_F(Offers, CoinVideosPayAndRewriteTheLabel) {
  for (const auto& [button, coins] :
       {std::pair{"UIManager.WatchVideoButton", 1100}, {"UIManager.Watch500VideoButton", 1500}}) {
    SCOPED_TRACE(button);
    // Sets the balance back to 1000 for each button. Otherwise the second video would start from
    // 1100 and end at 1600 instead of 1500.
    EnterMainMenu(1000);
    Press("UIManager.AddCoinsButton");
    WatchVia(button);
    EXPECT_EQ(Pref("Coins"), "ok " + std::to_string(coins));
    EXPECT_EQ(TextOf("Canvas/CoinDisplay/Coins"), std::to_string(coins));
  }
}

TEST_F(Offers, LastFullGameVideoClosesTheSlotsItGrants) {
  // One short of the fifteen videos the full game takes.
  game_.Ok("pref-set UnlockFullGameAdCounter int 14");
  EnterMainMenu(0);
  Press("UIManager.AddCoinsButton");
  WatchVia("UIManager.UnlockFullGame");
  EXPECT_EQ(Pref("Bus6"), "ok 1");
  // 14 is the index of the last of the 15 levels, so every highway level is open.
  EXPECT_EQ(Pref("UnlockLevelHighway"), "ok 14");
  EXPECT_EQ(Pref("adsRemoved"), "ok 1");
  // Slot 3, the large pack, is left out: it pays coins, which the full game does not replace, so
  // it stays on offer.
  for (int slot : {0, 1, 2, 4}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(Active(Slot(slot, "AdIndicator")));
    EXPECT_FALSE(Active(Slot(slot, "AdCounter")));
    EXPECT_FALSE(Find(Slot(slot, "Button"))->GetComponent<engine::Button>()->interactable);
  }
  EXPECT_TRUE(Active(Slot(3, "AdCounter")));
  // A button that is not interactable refuses the press with an error instead of doing nothing.
  EXPECT_EQ(game_.Run("press UIManager.RemoveAds").rfind("error", 0), 0u);
}

// The slots are closed again from the store on every opening, and closing the menu goes back
// where it was opened from.
TEST_F(Offers, OpeningRebuildsTheSlotsAndBackReturnsWhereItCameFrom) {
  game_.Ok("pref-set adsRemoved int 1");
  // The no-ads slot is closed from the start, with its counter at the full 10, while slot 1 is
  // part way at 3 and must still show its video badge.
  game_.Ok("pref-set RemoveAdsAdCounter int 10");
  game_.Ok("pref-set UnlockAllLevelsAdCounter int 3");
  EnterMainMenu(0);
  Press("UIManager.AddCoinsButton");
  EXPECT_FALSE(Active(Slot(2, "AdIndicator")));
  EXPECT_TRUE(Active(Slot(1, "AdIndicator")));
  EXPECT_EQ(TextOf(Slot(1, "AdCounter")), "3/10");
  // This counter was not stored here, so it counts as 0.
  EXPECT_EQ(TextOf(Slot(0, "AdCounter")), "0/15");
  Press("UIManager.StoreMenuBackButton");
  SitOutAd();
  // The press works only if Back has returned to the main menu, where the garage button is.
  Press("UIManager.GarageButton");
  EXPECT_TRUE(Active(kGarage));
}

TEST_F(Offers, BusTrialVideoLendsTheBusForTheNextDrive) {
  EnterMainMenu(0);
  // Makes sure bus 2 is not owned, so that the garage offers it for sale and for trial.
  game_.Ok("pref-set Bus2 int 0");
  Press("UIManager.GarageButton");
  Press("UIManager.Next");
  Press("UIManager.Next");
  ASSERT_EQ(game_.Ok("get UIManager.busIndex"), "ok 2");
  ASSERT_TRUE(Active(std::string(kGarage) + "/Buy"));
  WatchVia("UIManager.WatchVideoToTryTruck");
  // During the trial the garage treats the bus as usable: buying and trying give way to
  // proceeding.
  EXPECT_FALSE(Active(std::string(kGarage) + "/Buy"));
  EXPECT_FALSE(Active(std::string(kGarage) + "/Try"));
  EXPECT_TRUE(Active(std::string(kGarage) + "/Proceed"));
  // Leaving the garage comes before the prefs are read, so they show what the next drive will use.
  Press("UIManager.SelectModesButton");
  EXPECT_EQ(Pref("SelectedBusTry"), "ok 2");
  EXPECT_EQ(Pref("SelectedBus"), "ok absent") << "the trial does not change the own bus";
  // Lending does not make the bus owned.
  EXPECT_EQ(Pref("Bus2"), "ok 0");
}

TEST_F(Offers, BusTrialClosedEarlyLendsNothing) {
  EnterMainMenu(0);
  Press("UIManager.GarageButton");
  // Browsing back from the owned bus 0 lands on one that is still for sale.
  Press("UIManager.Previous");
  WatchVia("UIManager.WatchVideoToTryTruck", "ads close");
  EXPECT_TRUE(Active(std::string(kGarage) + "/Buy"));
  EXPECT_EQ(game_.Ok("get UIManager.IsOnce"), "ok false");
}

TEST_F(Offers, FifthBusVideoUnlocksEveryBusAndStaysDone) {
  // One short of the five videos that unlock the buses.
  game_.Ok("pref-set BusAdCounter int 4");
  EnterMainMenu(0);
  Press("UIManager.GarageButton");
  Press("UIManager.Previous");
  ASSERT_EQ(TextOf(std::string(kGarage) + "/BusVideo/Counter"), "4");
  WatchVia("UIManager.BussesRewarded");
  EXPECT_EQ(TextOf(std::string(kGarage) + "/BusVideo/Counter"), "5");
  // Starts at 1 because bus 0 is owned from the beginning.
  for (int bus = 1; bus < 7; ++bus) EXPECT_EQ(Pref("Bus" + std::to_string(bus)), "ok 1") << bus;
  EXPECT_TRUE(Active(std::string(kGarage) + "/BusUnlockPanel"));
  EXPECT_FALSE(Active(std::string(kGarage) + "/BusVideo"));
  EXPECT_FALSE(Active(std::string(kGarage) + "/Buy"));
  EXPECT_TRUE(Active(std::string(kGarage) + "/Proceed"));
  // The next menu visit keeps the button away.
  Enter();
  EXPECT_FALSE(Active(std::string(kGarage) + "/BusVideo"));
}

TEST_F(Offers, FifthLevelVideoUnlocksEveryLevel) {
  game_.Ok("pref-set LvlAdCounter int 4");
  EnterMainMenu(0);
  Press("UIManager.GarageButton");
  Press("UIManager.SelectModesButton", 4.5);
  SitOutAd();
  // With the ad gone the modes panel needs time to slide in; its buttons take no press before
  // that.
  game_.Ok("advance 0.5");
  PressMode("CareerModeButton");
  const std::string levels = "Canvas/LevelsMenu";
  ASSERT_EQ(TextOf(levels + "/LevelsVideo/Counter"), "4");
  WatchVia("UIManager.LevelsRewarded");
  EXPECT_EQ(TextOf(levels + "/LevelsVideo/Counter"), "5");
  for (const char* key : {"UnlockLevelPickDrop", "UnlockLevelParking", "UnlockLevelHighway"}) {
    EXPECT_EQ(Pref(key), "ok 14") << key;
  }
  // The level videos cover the three city modes with levels. Offroad is not among them, so its key
  // has not even been written.
  EXPECT_EQ(Pref("UnlockLevelOffroad"), "ok absent");
  EXPECT_TRUE(Active(levels + "/LvlUnlockPanel"));
  EXPECT_FALSE(Active(levels + "/LevelsVideo"));
  EXPECT_TRUE(Active(levels + "/Level15/Open")) << "the buttons on screen unlock at once";
}

TEST_F(Offers, LevelButtonsUnlockedInTheOfferMenuAreOpenOnTheWayBack) {
  // One short of the ten videos of the all-levels offer.
  game_.Ok("pref-set UnlockAllLevelsAdCounter int 9");
  EnterMainMenu(0);
  Press("UIManager.GarageButton");
  Press("UIManager.SelectModesButton", 4.5);
  SitOutAd();
  game_.Ok("advance 0.5");
  PressMode("ParkingButton");
  ASSERT_FALSE(Active("Canvas/LevelsMenu/Level2/Open"));
  // Opens the offers from the level menu, so Back must lead there and not to the main menu.
  Press("UIManager.UnlockAllLevelsLevelsButton");
  WatchVia("UIManager.UnlockAllLevels");
  EXPECT_EQ(Pref("UnlockLevelParking"), "ok 14");
  Press("UIManager.StoreMenuBackButton");
  SitOutAd();
  EXPECT_TRUE(Active("Canvas/LevelsMenu/Level15/Open"));
  // Argument 14 is the fifteenth button. The press being accepted shows it is unlocked in fact and
  // not just in its picture.
  EXPECT_EQ(game_.Run("press UIManager.LevelMenuNextButton 14").rfind("ok", 0), 0u);
}

TEST_F(Offers, ModeVideoButtonGoesAwayAfterTwoVideos) {
  EnterMainMenu(0);
  // Stored after the menu has loaded, so the multiplayer and free drive videos can be gone at the
  // end only if this value is read again later.
  game_.Ok("pref-set UnlockLevelOffroad int 4");  // earned after the menu started
  Press("UIManager.GarageButton");
  Press("UIManager.SelectModesButton", 4.5);
  SitOutAd();
  game_.Ok("advance 0.5");
  Press("UIManager.CityModesButton", 4.1);
  const std::string button = "Canvas/CityModesMenu/HighwayVideo";
  ASSERT_TRUE(Active(button));
  ASSERT_EQ(TextOf(button + "/Counter"), "0");
  WatchVia("UiRewardedVideos.WatchModesRewarded 0");
  EXPECT_EQ(TextOf(button + "/Counter"), "1");
  EXPECT_TRUE(Active(button));
  // Left early between two full videos: the counter must stay at 1, so that the button goes away
  // on the second finished video and not on this one.
  WatchVia("UiRewardedVideos.WatchModesRewarded 0", "ads close");
  EXPECT_EQ(Pref("HighwayAdCounter"), "ok 1") << "a video left early counts nothing";
  WatchVia("UiRewardedVideos.WatchModesRewarded 0");
  EXPECT_EQ(Pref("HighwayAdCounter"), "ok 2");
  EXPECT_FALSE(Active(button));
  // Each mode counts its own videos, so finishing the highway's leaves the parking button in
  // place.
  EXPECT_TRUE(Active("Canvas/CityModesMenu/ParkingVideo"));
  // The garage visit looked at the offroad progress again.
  EXPECT_FALSE(Active("Canvas/CityModesMenu/MultiplayerVideo"));
  EXPECT_FALSE(Active("Canvas/CityModesMenu/FreeDriveVideo"));
  EXPECT_TRUE(Active("Canvas/CityModesMenu/Highway")) << "the mode's own button stays";
}

TEST_F(Offers, TheCityPanelsOfferMenuOpensOverItAndLeavesItOnClosing) {
  EnterMainMenu(0);
  Press("UIManager.GarageButton");
  Press("UIManager.SelectModesButton", 4.5);
  SitOutAd();
  game_.Ok("advance 0.5");
  Press("UIManager.CityModesButton", 4.1);
  Press("UIManager.UnlockFullGameCityButton");
  // The panel the offers were opened from is remembered here, under the city panel's name.
  EXPECT_EQ(game_.Ok("get UIManager.lastScreen"), "ok cityMenu");
  EXPECT_TRUE(Active(kStore));
  Press("UIManager.StoreMenuBackButton");
  SitOutAd();
  game_.Ok("advance 0.5");
  // The career button sits on the city panel, so an accepted press proves that closing the offers
  // uncovered it.
  EXPECT_EQ(game_.Run("press UIManager.CareerModeButton").rfind("ok", 0), 0u)
      << "the city panel is still there";
}

// Without a network the offer and coin buttons only click; the garage's videos do not look.
TEST(OffersOffline, OfferButtonsStoreNothingAndShowNothing) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("pref-set FirstLaunch int 0");
  game.Ok("load UI");
  game.Ok("advance " + std::to_string(kAdsReady));
  // The connection drops after the menu's start-up check, which would have covered the menu.
  game.Ok("net off");
  // The order matters: the first press clears the offer screen and the second opens the offers,
  // where the last two each ask for a video. Plain presses are used because WatchVia would insist
  // on a video appearing.
  for (const char* button : {"UIManager.CloseUnlockEverythingMenu", "UIManager.AddCoinsButton",
                             "UIManager.UnlockLargePack", "UIManager.Watch500VideoButton"}) {
    game.Ok(std::string("press ") + button);
    game.Ok("advance 0.5");
  }
  // Still unwritten, so neither offer button got as far as asking for a reward.
  EXPECT_EQ(game.Ok("pref RewardNumber"), "ok absent");
  EXPECT_EQ(game.Run("ads state").rfind("ok none", 0), 0u);
  game.Ok("press UIManager.StoreMenuBackButton");
  game.PlayClosingAds(0.5);  // with an interstitial, if the offline device got one
  for (const char* button : {"UIManager.GarageButton", "UIManager.Previous"}) {
    game.Ok(std::string("press ") + button);
    game.Ok("advance 0.5");
  }
  game.Ok("press UIManager.WatchVideoToTryTruck");
  // In contrast to the offers above, the trial button stores its reward number even with the
  // network off.
  EXPECT_EQ(game.Ok("pref RewardNumber"), "ok 11");
}

}  // namespace
