// The garage: browsing the seven buses, their prices and ratings, buying with coins, confirming.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "MenuFixture.h"
#include "menu/BusCatalogue.h"
#include "menu/StageRotation.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiImage.h"

namespace {

constexpr const char* kGarage = "Canvas/GarageMenu";

class Garage : public MenuScene {
 protected:
  // Scans all seven stage slots instead of stopping at the first active one, so a second visible
  // bus fails the test. Returns -1 when no bus is on show, and the highest active index when there
  // are several, since EXPECT_EQ does not end the scan.
  int ShownBus() {
    int shown = -1;
    for (int i = 0; i < 7; ++i) {
      if (!Active("Stage/Bus" + std::to_string(i))) continue;
      EXPECT_EQ(shown, -1) << "two buses on show";
      shown = i;
    }
    return shown;
  }
  // Lets a pop-up slide in, then taps its OK.
  void AnswerPopup() {
    game_.Ok("advance " + std::to_string(kPanelSlide));
    Press("Animator.Play Menu Off");
  }
  bool Shown(const std::string& name) { return Active(std::string(kGarage) + "/" + name); }
  // Takes a zero-based index while the scene numbers its bars from one: Bar(0) reads
  // RatingBar1/Fill. The object and its UiImage are used unchecked, so a renamed bar crashes the
  // test instead of failing an expectation.
  float Bar(int i) {
    auto* object = Find(std::string(kGarage) + "/RatingBar" + std::to_string(i + 1) + "/Fill");
    return object->GetComponent<engine::UiImage>()->fillAmount;
  }
};

// One purchase attempt at a price of 3000: the balance before, whether the bus ends up owned, and
// the balance after.
struct Purchase {
  int coins;
  bool owned;
  int coinsAfter;
  const char* panel;  // the panel that opens
};

TEST_F(Garage, BuyingBusOneNeedsItsFullPrice) {
  // The rows cover the exact price (3000 leaves 0), one coin short (2999 stays 2999) and a surplus
  // (50000 - 3000 = 47000).
  for (const Purchase& c :
       {Purchase{3000, true, 0, "Congrate"}, Purchase{2999, false, 2999, "EnoughCoin"},
        Purchase{50000, true, 47000, "Congrate"}}) {
    SCOPED_TRACE(c.coins);
    // The rows share one game, so the bus bought in the first row must be locked again; otherwise
    // the 2999 row would start with it already owned.
    game_.Ok("pref-set Bus1 int 0");
    EnterGarage(c.coins);
    Press("UIManager.Next");
    ASSERT_EQ(ShownBus(), 1);
    EXPECT_EQ(TextOf(std::string(kGarage) + "/BusPrice"), "3000");
    Press("UIManager.Buy", 0.1);
    EXPECT_EQ(Pref("Bus1"), c.owned ? "ok 1" : "ok 0");
    EXPECT_EQ(Pref("Coins"), "ok " + std::to_string(c.coinsAfter));
    EXPECT_EQ(TextOf("Canvas/CoinDisplay/Coins"), std::to_string(c.coinsAfter))
        << "the coin label shows the new balance at once";
    EXPECT_TRUE(Shown(c.panel));
    // An owned bus offers only the proceed button; a locked one the buy and try buttons.
    EXPECT_EQ(Shown("Proceed"), c.owned);
    EXPECT_EQ(Shown("Buy"), !c.owned);
    EXPECT_EQ(Shown("Try"), !c.owned);
  }
}

TEST_F(Garage, BrowsingWrapsAroundBothEnds) {
  EnterGarage(0);
  ASSERT_EQ(ShownBus(), 0);
  EXPECT_TRUE(Shown("Proceed"));
  EXPECT_FALSE(Shown("Buy"));

  // Stepping back from bus 0 must land on bus 6, and the Next further down must return to bus 0.
  Press("UIManager.Previous");
  EXPECT_EQ(ShownBus(), 6);
  EXPECT_EQ(Pref("Price"), "ok 12000");
  EXPECT_EQ(TextOf(std::string(kGarage) + "/BusPrice"), "12000");
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Bar(i), 1.0f);
  EXPECT_TRUE(Shown("Buy"));
  EXPECT_FALSE(Shown("Proceed"));

  Press("UIManager.Next");
  EXPECT_EQ(ShownBus(), 0);
  EXPECT_FLOAT_EQ(Bar(0), 0.2f);
  EXPECT_FLOAT_EQ(Bar(1), 0.4f);
  EXPECT_TRUE(Shown("Proceed"));
  EXPECT_EQ(game_.Ok("get UIManager.busIndex"), "ok 0");
}

// Six presses go through the cycle twice, so the offer must come on the third and sixth press and
// not just once.
TEST_F(Garage, EveryThirdNextOffersAVideoAndPreviousLeavesTheOfferAlone) {
  EnterGarage(0);
  const bool expected[] = {false, false, true, false, false, true};
  for (bool popup : expected) {
    Press("UIManager.Next", 0.1);
    EXPECT_EQ(Shown("PopupRewarded"), popup);
    // The pop-up covers the arrows: the player answers it before browsing on.
    if (popup) AnswerPopup();
  }
  Press("UIManager.Previous", 0.1);
  auto* animator = Find(std::string(kGarage) + "/PopupRewarded")->GetComponent<engine::Animator>();
  EXPECT_EQ(animator->currentState(), "Menu Off") << "previous does not offer it again";
}

TEST_F(Garage, StartsOnTheStoredBusAndConfirmingStoresTheBusOnShow) {
  // Bus 3 is made owned because Next from the stored bus 2 lands on it, and Proceed shows only for
  // an owned bus.
  game_.Ok("pref-set Bus3 int 1");
  game_.Ok("pref-set SelectedBus int 2");
  EnterGarage(0);
  EXPECT_EQ(ShownBus(), 2);
  const auto& specs = UIManager::instance->specs;
  // Equal sizes keep the index into kSpecs[2] in range in the loop below.
  ASSERT_EQ(specs.size(), bus_catalogue::kSpecs[2].size());
  for (size_t i = 0; i < specs.size(); ++i) {
    engine::GameObject* bar = world().Resolve(specs[i]);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::UiImage>()->fillAmount, bus_catalogue::kSpecs[2][i])
        << "stat bar " << i << " shows the bus on show";
  }
  Press("UIManager.Next");
  ASSERT_TRUE(Shown("Proceed"));
  Press("UIManager.SelectModesButton", 4.5);
  EXPECT_EQ(Pref("SelectedBus"), "ok 3");
  // Confirming an owned bus writes SelectedBus alone; the trial key must not even be created.
  EXPECT_EQ(Pref("SelectedBusTry"), "ok absent");
  EXPECT_TRUE(Active("Canvas/ModesMenu"));
  EXPECT_FALSE(Active("Canvas/LoadingScreen"));
}

TEST_F(Garage, StageTurnsAFixedStepEachFrameAboutItsUpAxis) {
  EnterGarage(0);
  engine::Transform& stage = Find("Stage")->transform();
  const glm::quat before = stage.localRotation();
  game_.Ok("frames 60");
  // Undoing the starting rotation leaves only the turn made during the 60 frames, expressed in the
  // stage's own axes, so the result does not depend on the angle it started from.
  const glm::quat turn = glm::inverse(before) * stage.localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 60 * StageRotation::kDegreesPerFrame, 1e-3);
  const glm::vec3 axis = glm::axis(turn);
  EXPECT_NEAR(axis.z, 1.0f, 1e-3);  // a 6 degree turn leaves little precision for the axis
}

TEST_F(Garage, AStoredBusOutsideTheGarageShowsBusZero) {
  // Valid indices run from 0 to 6. The value 12 must fall back to bus 0 and be named in the log.
  game_.Ok("pref-set SelectedBus int 12");
  EnterGarage(0);
  EXPECT_EQ(ShownBus(), 0);
  EXPECT_NE(game_.Ok("log").find("\"SelectedBus\" is 12"), std::string::npos);
}

TEST_F(Garage, ATrialBusIsStoredApartFromTheChosenOne) {
  game_.Ok("pref-set SelectedBus int 0");
  EnterGarage(0);
  // Four steps from bus 0 reach bus 4, which is not owned; the third step (i == 2) raises the
  // video offer, which has to be answered before the fourth.
  for (int i = 0; i < 4; ++i) {
    Press("UIManager.Next", 0.1);
    if (i == 2) AnswerPopup();  // the every-third pop-up
  }
  ASSERT_FALSE(Shown("Proceed"));
  UIManager::instance->StartBusTrial();  // the trial video was watched
  EXPECT_FALSE(Shown("Buy"));
  Press("UIManager.SelectModesButton");
  // The trial goes to its own key, so the chosen bus stays 0 while bus 4 is being tried.
  EXPECT_EQ(Pref("SelectedBusTry"), "ok 4");
  EXPECT_EQ(Pref("SelectedBus"), "ok 0");
}

}  // namespace
