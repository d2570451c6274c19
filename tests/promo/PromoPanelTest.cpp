/*
 * Checks the menu's promo panel and the in-level icon when no feed can be had, so that both fall
 * back on their configured content. PromoPanelTest boots the whole game into the menu and works
 * the panel by console commands, while PromoIconTest puts a single icon in a world without a
 * loaded scene. In both, the device's list of opened addresses shows what a tap really did.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/time/Clock.h"
#include "platform/ui/UiImage.h"
#include "promo/MenuAdPage.h"
#include "promo/PromoFixture.h"
#include "promo/ShowInGameIcon.h"
#include "promo/XMLReader.h"

namespace {

class PromoPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(game_.game().engine().Boot().has_value());
    game_.game().Ok("pref-set FirstLaunch int 0");  // a returning player: the main menu is up
    game_.game().Ok("load UI");
    game_.game().Ok("advance 0.5");
    // A fatal failure here skips the test body, which matters because PanelShown dereferences the
    // instance unchecked.
    ASSERT_NE(MenuAdPage::instance, nullptr);
  }
  bool PanelShown() { return MenuAdPage::instance->gameObject().activeInHierarchy(); }

  PromoGame game_{false};  // no network: the feed cannot be had
};

TEST_F(PromoPanelTest, EnteringTheMenuNeverShowsThePanelByItself) {
  // Well past 3 seconds, the longest wait of the show sequences tested below.
  game_.game().Ok("advance 10");
  EXPECT_FALSE(PanelShown());
  game_.game().Ok("load UI");  // back from a level
  game_.game().Ok("advance 10");
  EXPECT_FALSE(PanelShown());
  // The reader reaches "done" without a feed too, so the panel is not hidden merely because a
  // fetch is still pending.
  EXPECT_EQ(game_.game().Ok("get XMLReader.state"), "ok done");
}

TEST_F(PromoPanelTest, ShowSequencesWaitScaledGameTime) {
  struct Case {
    const char* operation;
    double wait;  // game seconds
  };
  for (const Case& c : {Case{"LoadImg", 3.0}, Case{"Loadland", 3.0}, Case{"ShowAdInGamea", 0.2}}) {
    SCOPED_TRACE(c.operation);
    // Hides the panel that the previous case left showing.
    game_.game().Ok("call MenuAdPage.Close");
    game_.game().engine().clock().SetTimeScale(0.5);
    game_.game().Ok(std::string("call MenuAdPage.") + c.operation);
    // At half speed the wait takes twice as long on the frame clock.
    game_.game().Ok("advance " + std::to_string(2 * c.wait - 0.1));
    // For a wait of 3, 5.9 s of frames make 2.95 game seconds, just too few, and 0.15 more makes
    // 3.025. For 0.2 the steps are 0.15 and then 0.225.
    EXPECT_FALSE(PanelShown());
    game_.game().Ok("advance 0.15");
    EXPECT_TRUE(PanelShown());
    game_.game().engine().clock().SetTimeScale(1.0);
  }
}

TEST_F(PromoPanelTest, ShowsItsConfiguredGameWithoutAFeed) {
  game_.game().Ok("press UIManager.CloseUnlockEverythingMenu");
  game_.game().Ok("advance 0.5");
  game_.game().Ok("press MenuAdPage.ShowAdInGamea");  // the menu's NEW GAME button
  game_.game().Ok("advance 0.8");                     // the wait, then the panel slides in
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(game_.game().Ok("get MenuAdPage.LandscapeLoaded"), "ok false");
  EXPECT_EQ(game_.game().Ok("get object:Fallback"), "ok active");
  game_.game().Ok("press MenuAdPage.Openad");
  EXPECT_EQ(game_.game().engine().device().opened_urls(),
            std::vector<std::string>{"https://example.com/truck"});
  game_.game().Ok("press MenuAdPage.Close");
  EXPECT_FALSE(PanelShown());
}

// The in-level icon, on its own in an empty world.
class PromoIconTest : public testing::Test {
 protected:
  ShowInGameIcon& MakeIcon(const std::string& link) {
    engine::GameObject& object = game_.world().CreateObject("PromoIcon");
    object.AddComponent<engine::UiImage>();
    auto& icon = object.AddComponent<ShowInGameIcon>();
    // Set before the first frame runs, because the icon decides on startup whether it has anything
    // to show.
    icon.loadedlink = link;
    game_.game().Ok("advance 0.1");
    return icon;
  }
  const std::vector<std::string>& Opened() { return game_.game().engine().device().opened_urls(); }

  PromoGame game_{false};
};

TEST_F(PromoIconTest, TapOpensItsConfiguredLink) {
  ShowInGameIcon& icon = MakeIcon("https://example.com/truck");
  EXPECT_TRUE(icon.gameObject().activeInHierarchy());
  ASSERT_NE(icon.thisimage, nullptr);
  icon.OnButtonClick();
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.com/truck"});
}

TEST_F(PromoIconTest, WithAnEmptyLinkOpensNothing) {
  ShowInGameIcon& icon = MakeIcon("");
  EXPECT_FALSE(icon.gameObject().activeInHierarchy()) << "nothing to show, nothing to open";
  // Calls the handler directly although the icon is hidden, so the handler itself must turn down
  // the empty link and log it once.
  icon.OnButtonClick();
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(PromoGame::LogLines("promo icon: no store address to open").size(), 1u);
}

TEST_F(PromoIconTest, AConfiguredLinkThatIsNoWebAddressIsRefused) {
  ShowInGameIcon& icon = MakeIcon("javascript:alert(1)");
  icon.OnButtonClick();
  EXPECT_TRUE(Opened().empty());
}

}  // namespace
