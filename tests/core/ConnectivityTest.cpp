/*
 * Drives a headless game by text commands, switching the pretend network on and off and reading
 * whether the popup object is active. The network is set before the splash is passed, because the
 * first check comes with the menu's start. Later checks are made by calling the check directly or
 * by pressing a button on the panel.
 */
#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

namespace {

TEST(ConnectivityTest, PanelShowsWhenOfflineAtMenuStartAndHidesOnlyOnAnOnlineRetry) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("net off");
  game.PassSplash();
  EXPECT_EQ(game.Run("scene"), "ok 1 UI");
  EXPECT_EQ(game.Run("get object:NoInternetPopup"), "ok active");
  game.Ok("press NoInterNet.RetryInternet");
  EXPECT_EQ(game.Run("get object:NoInternetPopup"), "ok active") << "still offline";
  game.Ok("net on");
  game.Ok("press NoInterNet.RetryInternet");
  EXPECT_EQ(game.Run("get object:NoInternetPopup"), "ok inactive");
  // Run is used here, not Ok, because a refusal is the expected reply: rfind at position 0 gives 0
  // only for a reply that begins with "ok".
  EXPECT_NE(game.Run("press NoInterNet.RetryInternet").rfind("ok", 0), 0u)
      << "the retry button went with its panel";
}

TEST(ConnectivityTest, OnlineMenuStartShowsNothingAndAVisiblePanelStaysOnALaterCheck) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.PassSplash();
  EXPECT_EQ(game.Run("get object:NoInternetPopup"), "ok inactive");
  game.Ok("net off");
  game.Ok("call NoInterNet.checkForInterNet");
  // The second check finds the network back and still leaves the panel up; only a button press
  // takes it down.
  game.Ok("net on");
  game.Ok("call NoInterNet.checkForInterNet");
  EXPECT_EQ(game.Run("get object:NoInternetPopup"), "ok active");
}

// With no network the installed game still plays: the panel's second button lets the player on
// while offline, and the next check tells again.
TEST(ConnectivityTest, PlayOfflineLetsThePlayerOnAndTheNextCheckTellsAgain) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("net off");
  game.PassSplash();
  EXPECT_EQ(game.Run("get object:NoInternetPopup"), "ok active");
  game.Ok("press NoInterNet.PlayOffline");
  EXPECT_EQ(game.Run("get object:NoInternetPopup"), "ok inactive") << "offline, and on";
  game.Ok("call NoInterNet.checkForInterNet");
  EXPECT_EQ(game.Run("get object:NoInternetPopup"), "ok active");
}

}  // namespace
