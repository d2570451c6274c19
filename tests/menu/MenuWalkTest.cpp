// The menu walked as a player walks it: mouse clicks at what is drawn, never `press`. Every panel
// is opened and closed twice, and after each close the screen under it must answer a click.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MenuFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"

namespace {

class MenuWalk : public MenuScene {
 protected:
  // Where `path` is drawn, as screen fractions of its centre; nullopt when it is not laid out.
  std::optional<glm::vec2> CentreOf(const std::string& path) {
    const glm::vec2 screen = game_.engine().input().screenSize();
    for (const engine::UiNode& node : engine::LayoutCanvases(world(), screen)) {
      if (node.object->Path() == path) return (node.rect.min + node.rect.size * 0.5f) / screen;
    }
    return std::nullopt;
  }

  // Seen: laid out and not faded to nothing.
  bool Visible(const std::string& path) {
    const glm::vec2 screen = game_.engine().input().screenSize();
    for (const engine::UiNode& node : engine::LayoutCanvases(world(), screen)) {
      if (node.object->Path() == path) return node.alpha > 0.0f;
    }
    return false;
  }

  // Clicks the centre of the button at `path`, then lets what it opens slide in; the click must
  // land on that very button.
  void Click(const std::string& path, double settle = kPanelSlide) {
    const auto centre = CentreOf(path);
    ASSERT_TRUE(centre.has_value()) << path << " is not on screen";
    EXPECT_EQ(game_.Run("click " + std::to_string(centre->x) + " " + std::to_string(centre->y)),
              "ok " + path);
    game_.PlayClosingAds(settle);
  }

  // A click on `path` answers, and the game goes where that button takes it.
  void Answers(const std::string& path) {
    const auto centre = CentreOf(path);
    ASSERT_TRUE(centre.has_value()) << path << " is not on screen";
    const glm::vec2 screen = game_.engine().input().screenSize();
    const engine::UiHit hit = game_.engine().input().ui().HitTest(*centre * screen);
    ASSERT_NE(hit.button, nullptr) << path << " is under " << hit.blocked_by;
    EXPECT_EQ(hit.button->gameObject().Path(), path);
  }

  // Every point of the button at `path` (a grid over it, 5% in from its edges) takes a tap: no
  // counter or badge drawn over a part of it.
  void WhollyAnswers(const std::string& path) {
    const glm::vec2 screen = game_.engine().input().screenSize();
    std::optional<engine::UiNode> button;
    for (const engine::UiNode& node : engine::LayoutCanvases(world(), screen)) {
      if (node.object->Path() == path) button = node;
    }
    ASSERT_TRUE(button.has_value()) << path << " is not on screen";
    for (float u : {0.05f, 0.5f, 0.95f}) {
      for (float v : {0.05f, 0.5f, 0.95f}) {
        const glm::vec2 at = button->rect.min + button->rect.size * glm::vec2(u, v);
        const engine::UiHit hit = game_.engine().input().ui().HitTest(at);
        ASSERT_NE(hit.button, nullptr)
            << path << " at (" << u << ", " << v << ") is under " << hit.blocked_by;
        EXPECT_EQ(hit.button->gameObject().Path(), path) << "at (" << u << ", " << v << ")";
      }
    }
  }

  // Opens a pop-up by `opener`, checks it shows, closes it with its OK and checks `under` answers.
  void PopupRoundTrip(const std::string& opener, const std::string& popup,
                      const std::string& under) {
    Click(opener);
    EXPECT_TRUE(Visible(popup)) << popup << " after " << opener;
    Click(popup + "/Close");
    EXPECT_FALSE(Visible(popup));
    Answers(under);
  }

  static constexpr const char* kMain = "Canvas/MainMenu";
  static constexpr const char* kGarage = "Canvas/GarageMenu";
  static constexpr const char* kModes = "Canvas/ModesMenu";
  static constexpr const char* kCity = "Canvas/CityModesMenu";
  static constexpr const char* kLevels = "Canvas/LevelsMenu";

  static std::string In(const char* panel, const std::string& name) {
    return std::string(panel) + "/" + name;
  }
};

TEST_F(MenuWalk, EveryPanelClosedByClicksLeavesTheScreenUnderItAnswering) {
  game_.Ok("pref-set FirstLaunch int 0");
  game_.Ok("pref-set Coins int 1000");
  Enter();
  Click("Canvas/UnlockEverythingMenu/Close");
  Answers(In(kMain, "Play"));

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Click(In(kMain, "Settings"));
    Click("Canvas/SettingsMenu/Back");
    Answers(In(kMain, "Store"));
    Click(In(kMain, "Store"));
    Click("Canvas/StoreMenu/Back");
    CloseAd();  // leaving the offers shows an interstitial
    Answers(In(kMain, "Exit"));
    Click(In(kMain, "Exit"), 4.5);
    CloseAd();
    Click("Canvas/ExitMenu/No");
    Answers(In(kMain, "Play"));
    Click(In(kMain, "Play"));
    Click(In(kGarage, "Back"));
    Answers(In(kMain, "Play"));
  }

  Click(In(kMain, "Play"));
  // The every-third browse offers a video; answered, the arrows browse on.
  for (int round = 0; round < 2; ++round) {
    Click(In(kGarage, "Next"));
    Click(In(kGarage, "Next"));
    Click(In(kGarage, "Next"));
    EXPECT_TRUE(Visible(In(kGarage, "PopupRewarded")));
    Click(In(kGarage, "PopupRewarded/Close"));
    EXPECT_FALSE(Visible(In(kGarage, "PopupRewarded")));
    Answers(In(kGarage, "Next"));
    Answers(In(kGarage, "Previous"));
  }
  // Bus 6 costs 12000: two attempts with 1000 coins, each says so.
  while (UIManager::instance->busIndex != 6) Click(In(kGarage, "Previous"), 0.1);
  game_.Ok("advance " + std::to_string(kPanelSlide));
  PopupRoundTrip(In(kGarage, "Buy"), In(kGarage, "EnoughCoin"), In(kGarage, "Buy"));
  PopupRoundTrip(In(kGarage, "Buy"), In(kGarage, "EnoughCoin"), In(kGarage, "Previous"));
  // With enough coins two buses in a row, each congratulated.
  game_.Ok("pref-set Coins int 50000");
  PopupRoundTrip(In(kGarage, "Buy"), In(kGarage, "Congrate"), In(kGarage, "Previous"));
  EXPECT_EQ(Pref("Bus6"), "ok 1");
  Click(In(kGarage, "Previous"));
  PopupRoundTrip(In(kGarage, "Buy"), In(kGarage, "Congrate"), In(kGarage, "Proceed"));
  EXPECT_EQ(Pref("Bus5"), "ok 1");

  Click(In(kGarage, "Proceed"), 4.5);
  CloseAd();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("modes round " + std::to_string(round));
    Click(In(kModes, "City"), 4.1);
    Click(In(kCity, "Back"));
    Answers(In(kModes, "City"));
    Click(In(kModes, "City"), 4.1);
    Click(In(kCity, "Career"));
    Click(In(kLevels, "Back"));
    Answers(In(kModes, "City"));
    Click(In(kModes, "UnlockAll"));
    Click("Canvas/StoreMenu/Back");
    CloseAd();
    Answers(In(kModes, "Offroad"));
    Click(In(kModes, "Back"));
    Answers(In(kGarage, "Proceed"));
    Click(In(kGarage, "Proceed"), 4.5);
    CloseAd();
  }

  // Five level videos unlock every level; the pop-up saying so, closed, leaves them tappable.
  Click(In(kModes, "City"), 4.1);
  Click(In(kCity, "Career"));
  for (int video = 0; video < 5; ++video) {
    game_.Ok("advance 3");  // the next video loads
    Click(In(kLevels, "LevelsVideo"), 0.1);
    game_.Ok("ads finish");
  }
  game_.Ok("advance " + std::to_string(kPanelSlide));
  EXPECT_TRUE(Visible(In(kLevels, "LvlUnlockPanel")));
  Click(In(kLevels, "LvlUnlockPanel/Close"));
  Answers(In(kLevels, "Level8"));
  Click(In(kLevels, "Level8"), 0.1);
  EXPECT_EQ(Pref("SelectedLevel"), "ok 7");
}

}  // namespace

namespace {

// The every-third pop-up lies over the ALL BUSES button, not under it, and the button's count
// reads as one figure, "0/5", like the other counters.
TEST_F(MenuWalk, TheGaragePopupCoversTheAllBusesButtonWhoseCountReadsAsOne) {
  game_.Ok("pref-set FirstLaunch int 0");
  Enter();
  Click("Canvas/UnlockEverythingMenu/Close");
  Click(In(kMain, "Play"));
  for (int i = 0; i < 3; ++i) Click(In(kGarage, "Next"));
  ASSERT_TRUE(Visible(In(kGarage, "PopupRewarded")));
  const glm::vec2 screen = game_.engine().input().screenSize();
  std::optional<engine::UiNode> popup, video, counter, target;
  for (const engine::UiNode& node : engine::LayoutCanvases(world(), screen)) {
    const std::string path = node.object->Path();
    if (path == In(kGarage, "PopupRewarded")) popup = node;
    if (path == In(kGarage, "BusVideo")) video = node;
    if (path == In(kGarage, "BusVideo/Counter")) counter = node;
    if (path == In(kGarage, "BusVideo/Target")) target = node;
  }
  ASSERT_TRUE(popup && video && counter && target);
  // A point both cover: just inside the pop-up's right edge, at the button's height.
  const glm::vec2 both{popup->rect.max().x - 4.0f, video->rect.min.y + video->rect.size.y / 2};
  ASSERT_TRUE(video->rect.Contains(both));
  const engine::UiHit hit = game_.engine().input().ui().HitTest(both);
  ASSERT_NE(hit.target, nullptr);
  EXPECT_EQ(hit.target->Path().rfind(In(kGarage, "PopupRewarded"), 0), 0u) << hit.target->Path();
  // The count ends where its target begins.
  EXPECT_EQ(counter->object->GetComponent<engine::Text>()->alignment, "right");
  EXPECT_EQ(target->object->GetComponent<engine::Text>()->alignment, "left");
  EXPECT_NEAR(counter->rect.max().x, target->rect.min.x, 0.5f);
}

// The promotion card opens over the coin counter: its close button is whole, and closing and
// opening it again leaves the menu answering.
TEST_F(MenuWalk, ThePromotionCardClosesFromAnyPartOfItsCloseButton) {
  game_.Ok("pref-set FirstLaunch int 0");
  Enter();
  Click("Canvas/UnlockEverythingMenu/Close");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Click(In(kMain, "Promo"), 1.5);  // it opens 0.2 s after the tap, then slides in
    ASSERT_TRUE(Visible("Canvas/MenuAdPage/Card"));
    WhollyAnswers("Canvas/MenuAdPage/Card/Close");
    WhollyAnswers("Canvas/MenuAdPage/Card/Open");
    Click("Canvas/MenuAdPage/Card/Close");
    EXPECT_FALSE(Visible("Canvas/MenuAdPage/Card"));
    Answers(In(kMain, "Promo"));
  }
}

}  // namespace
