// Settings and exit: the driving input, the stored volumes and leaving the game.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/PrefKeys.h"
#include "menu/UISoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/vehicle/VehicleKit.h"

namespace {

// Each test ends up on the settings panel through the real menu path, so the helpers below only
// work on a scene that has been entered.
class Settings : public MenuScene {
 protected:
  // Storing FirstLaunch as 0 skips the profile screens, but the offer screen then opens in their
  // place and has to be closed before the settings button is pressed. Preferences a test wants the
  // menu to start with must be written before this call.
  void EnterSettings() {
    game_.Ok("pref-set FirstLaunch int 0");
    Enter();
    Press("UIManager.CloseUnlockEverythingMenu");
    Press("UIManager.SettingsButton");
  }
  engine::VehicleKit& kit() { return *world().services().vehicles; }
  engine::RectTransform& Knob(const std::string& slider) {
    return *Find("Canvas/SettingsMenu/" + slider + "Slider/Knob")
                ->GetComponent<engine::RectTransform>();
  }
  // Reads the volume the source holds now, not the stored preference, so a value that was saved
  // but never applied shows up. The source must exist: the result of Find is dereferenced
  // unchecked.
  float Volume(const std::string& source) {
    return Find("UISoundController/" + source)->GetComponent<engine::AudioSource>()->volume;
  }
};

struct Control {
  int index;
  engine::MobileInput input;
};

TEST_F(Settings, ControllerSelectionPicksTheInputAndReturnsToTheMainMenu) {
  using engine::MobileInput;
  game_.Ok("tilt 0");  // a phone with its tilt sensor
  for (const Control& c : {Control{2, MobileInput::SteeringWheel}, Control{3, MobileInput::Gyro},
                           Control{1, MobileInput::TouchButtons}}) {
    SCOPED_TRACE(c.index);
    EnterSettings();
    // Starts from an input other than the expected one, so a selection that changes nothing cannot
    // pass: Gyro is tested from TouchButtons, the other two from Gyro.
    kit().mobileInput =
        c.input == MobileInput::Gyro ? MobileInput::TouchButtons : MobileInput::Gyro;
    Press("UIManager.ControllerSelection " + std::to_string(c.index));
    EXPECT_EQ(kit().mobileInput, c.input);
    EXPECT_TRUE(Active("Canvas/MainMenu"));
  }
}

TEST_F(Settings, TheChosenControlIsFramedAndChoosingOneSaysSoOnTheMainMenu) {
  using engine::MobileInput;
  game_.Ok("tilt 0");  // a phone with its tilt sensor
  struct Said {
    int index;
    const char* notice;
  };
  for (const Said c : {Said{2, "CONTROLS: STEERING WHEEL"}, Said{3, "CONTROLS: TILT"},
                       Said{1, "CONTROLS: BUTTONS"}}) {
    SCOPED_TRACE(c.index);
    EnterSettings();
    Press("UIManager.ControllerSelection " + std::to_string(c.index));
    ASSERT_TRUE(Active("Canvas/MainMenu"));
    EXPECT_TRUE(Active("Canvas/ControlNotice"));
    EXPECT_EQ(Find("Canvas/ControlNotice/Message")->GetComponent<engine::Text>()->text, c.notice);
    game_.Ok("advance 2.6");
    EXPECT_FALSE(Active("Canvas/ControlNotice")) << "a notice, not a panel to close";
    // The choice led back to the main menu, so Settings has to be opened again to look at the
    // frames.
    Press("UIManager.SettingsButton");
    // Checks all three frames, not just the chosen one: for index 2, controls 1 and 3 must have
    // theirs off, which catches a frame left over from the round before.
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(Active(fmt::format("Canvas/SettingsMenu/Control{}/Hover", i)), i == c.index)
          << "the frame of control " << i;
    }
  }
  // Opening Settings says nothing: only a change does.
  EnterSettings();
  EXPECT_FALSE(Active("Canvas/ControlNotice"));
}

TEST_F(Settings, AnUnknownControllerOnlyReturns) {
  EnterSettings();
  kit().mobileInput = engine::MobileInput::SteeringWheel;
  // Index 0 lies outside the 1 to 3 used above. The input was set to SteeringWheel first, so
  // falling back to another control would be noticed.
  UIManager::instance->ControllerSelection(0);
  EXPECT_EQ(kit().mobileInput, engine::MobileInput::SteeringWheel);
}

TEST_F(Settings, StoredVolumesReachTheMenuSounds) {
  // The two volumes differ so that a mix-up between effects and music shows, and they are stored
  // before the menu is entered so that they come from the store and not from a slider.
  game_.Ok("pref-set SFXVolume float 0.25");
  game_.Ok("pref-set MusicVolume float 0.5");
  EnterSettings();
  EXPECT_FLOAT_EQ(Volume("Click"), 0.25f);
  EXPECT_FLOAT_EQ(Volume("Effects"), 0.25f);
  EXPECT_FLOAT_EQ(Volume("BGMusic"), 0.5f * 0.6f);  // the music sits under the clicks

  // The sliders show the stored volumes and set new ones where the finger lands on them.
  EXPECT_FLOAT_EQ(game_.engine()
                      .world()
                      .FindByPath("Canvas/SettingsMenu/SOUNDSlider/Fill")
                      ->GetComponent<engine::UiImage>()
                      ->fillAmount,
                  0.25f);
  // Each slider's knob sits at its value along the track.
  EXPECT_FLOAT_EQ(Knob("SOUND").anchorMin.x, 0.25f);
  // Equal left and right anchors pin the knob to one point of the track instead of stretching it.
  EXPECT_FLOAT_EQ(Knob("SOUND").anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(Knob("MUSIC").anchorMin.x, 0.5f);
  game_.Ok("swipe 0.7 0.75 right");  // along the music slider, past its right end
  // The finger ends beyond the track, yet the stored value stops at 1.
  EXPECT_EQ(Pref("MusicVolume"), "ok 1");
  EXPECT_FLOAT_EQ(Knob("MUSIC").anchorMin.x, 1.0f);
  // The music factor holds at full volume too: 1 * 0.6 = 0.6.
  EXPECT_FLOAT_EQ(Volume("BGMusic"), 0.6f);
  EXPECT_EQ(game_.Ok("click 0.5 0.611"), "ok Canvas/SettingsMenu/SOUNDSlider");
  // The value is measured along the slider, not across the screen, so a click at x 0.5 gives about
  // 0.41. It is read as a number because a text reply would leave no room for the tolerance.
  EXPECT_NEAR(prefs::Read(game_.engine().prefs(), prefs::SFXVolume), 0.41f, 0.01f);
  game_.Ok("swipe 0.35 0.611 left");
  EXPECT_EQ(Pref("SFXVolume"), "ok 0");
  EXPECT_FLOAT_EQ(Volume("Click"), 0.0f);
}

TEST_F(Settings, ExitAsksFirstAndYesQuits) {
  game_.Ok("pref-set FirstLaunch int 0");
  Enter();
  Press("UIManager.CloseUnlockEverythingMenu");
  // An ad comes between the button and the exit menu, so time has to pass and the ad has to be
  // closed before the menu can be checked.
  Press("UIManager.OpenExitMenu", 4.5);
  CloseAd();
  ASSERT_TRUE(Active("Canvas/ExitMenu"));
  Press("UIManager.ExitMenuNoButton");
  EXPECT_TRUE(Active("Canvas/MainMenu"));
  EXPECT_FALSE(Active("Canvas/LoadingScreen"));
  // Checked after No, so that the quit request at the end can only come from Yes.
  EXPECT_FALSE(game_.engine().device().QuitRequested());
  Press("UIManager.OpenExitMenu", 4.5);
  CloseAd();
  Press("UIManager.ExitMenuYesButton", 0.1);
  EXPECT_TRUE(game_.engine().device().QuitRequested());
}

}  // namespace
