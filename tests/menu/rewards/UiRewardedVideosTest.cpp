/*
 * Checks the modes menu's video counters and buttons. ModesMenu builds the objects and links them
 * to a UiRewardedVideos component; a test then stores preferences, runs one frame so that the
 * component starts and reads them, and compares the whole menu as one string. Preferences meant
 * for the start must be written before that frame.
 */
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "menu/rewards/RewardDispatch.h"
#include "menu/rewards/UiRewardedVideos.h"
#include "platform/TestWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace {

// The modes menu with its four counters and video buttons, Highway first.
struct ModesMenu {
  TestWorld t;
  UiRewardedVideos* videos = nullptr;
  engine::Text* counters[4] = {};
  engine::GameObject* buttons[4] = {};

  // The index is the mode number throughout: 0 Highway, 1 Parking, 2 MultiPlayer, 3 CityFree. Both
  // reference tables below must keep this order, or Shown() would report one mode's count beside
  // another's button.
  ModesMenu() {
    engine::GameObject& menu = t.world.CreateObject("modesMenu");
    for (int mode = 0; mode < 4; ++mode) {
      counters[mode] = &t.world.CreateObject("counter", &menu).AddComponent<engine::Text>();
      buttons[mode] = &t.world.CreateObject("videoButton", &menu);
    }
    videos = &menu.AddComponent<UiRewardedVideos>();
    engine::Ref<engine::Text>* texts[] = {&videos->HighwayAdcounter, &videos->ParkingAdcounter,
                                          &videos->MultiPlayerAdcounter,
                                          &videos->CityFreeAdcounter};
    engine::ObjectRef* refs[] = {&videos->HighwayAdBtn, &videos->ParkingAdBtn,
                                 &videos->MultiPlayerAdBtn, &videos->CityFreeAdBtn};
    for (int mode = 0; mode < 4; ++mode) {
      // A text reference holds the id of the object that carries the Text, not an id of the
      // component itself.
      texts[mode]->id = counters[mode]->gameObject().ref().id;
      *refs[mode] = buttons[mode]->ref();
    }
  }

  std::string Shown() const {
    std::string shown;
    for (int mode = 0; mode < 4; ++mode) {
      // One mode gives its count, then "+" for an active button or "-" for a hidden one, then a
      // space, so expected strings end in a space.
      shown += counters[mode]->text + (buttons[mode]->activeSelf() ? "+ " : "- ");
    }
    return shown;
  }
};

TEST(UiRewardedVideosTest, MenuStartHidesModesTheOffroadProgressUnlocked) {
  ModesMenu menu;
  prefs::Write(menu.t.prefs, prefs::UnlockLevelOffroad, 4);
  prefs::Write(menu.t.prefs, prefs::HighwayAdCounter, 1);
  menu.t.Frames(1);
  EXPECT_EQ(UiRewardedVideos::instance, menu.videos);
  // Offroad progress of 4 hides the buttons of modes 2 and 3, while Highway keeps its button with
  // one video counted.
  EXPECT_EQ(menu.Shown(), "1+ 0+ 0- 0- ");
}

TEST(UiRewardedVideosTest, SecondModeVideoHidesItsButton) {
  ModesMenu menu;
  prefs::Write(menu.t.prefs, prefs::ParkingAdCounter, 1);
  menu.t.Frames(1);
  // RewardedMode tells the dispatch which mode the video was for; 1 is Parking, whose count goes
  // from 1 to 2 and loses its button.
  prefs::Write(menu.t.prefs, prefs::RewardedMode, 1);
  prefs::Write(menu.t.prefs, prefs::RewardNumber, rewards::kModesRewarded);

  rewards::GrantReward(menu.t.world);

  EXPECT_EQ(menu.Shown(), "0+ 2- 0+ 0+ ");
  EXPECT_EQ(prefs::Read(menu.t.prefs, prefs::ParkingAdCounter), 2);
}

}  // namespace
