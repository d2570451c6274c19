#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menu/UIManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "support/SceneTest.h"

// The menu scene loaded straight from the console, as a returning or a new player meets it.
class MenuScene : public SceneTest {
 protected:
  static constexpr double kPanelSlide = 0.4;  // "Menu On" makes a panel clickable after 0.35 s

  void Enter() {
    CloseAd();  // an interstitial shown on the way out of the last scene is still up
    game_.Ok("load UI");
    game_.Ok("advance " + std::to_string(kPanelSlide));
    ASSERT_NE(UIManager::instance, nullptr);
  }

  // A returning player with `coins`, past the offer screen, in the garage.
  void EnterGarage(int coins) {
    game_.Ok("pref-set FirstLaunch int 0");
    game_.Ok("pref-set Coins int " + std::to_string(coins));
    Enter();
    Press("UIManager.CloseUnlockEverythingMenu");
    Press("UIManager.GarageButton");
  }

  // The garage's proceed button, then the wait until the modes menu can be used: the video
  // interstitial on the way covers it until the player closes the ad.
  void EnterModes(int coins = 0) {
    EnterGarage(coins);
    Press("UIManager.SelectModesButton", 4.5);
  }

  // Closes the full-screen ad on screen, if any, as the player does before tapping on.
  void CloseAd() {
    if (game_.Ok("ads state").rfind("ok none", 0) != 0) game_.Ok("ads finish");
  }

  // Presses a mode button of UIManager. The city's five modes sit on their own panel, which the
  // modes menu's city button opens behind the loading screen (4 s).
  void PressMode(const std::string& operation, double settle = kPanelSlide) {
    static const std::set<std::string> city = {"CareerModeButton", "ParkingButton", "HighwayButton",
                                               "MultiplayerButton", "FreeDriveButton"};
    if (city.count(operation)) Press("UIManager.CityModesButton", 4.1);
    Press("UIManager." + operation, settle);
  }

  // A scene's home button, then the `leave` seconds of its way out (fade, loading screen), the
  // interstitial on the way closed, and the menu scene back.
  void ReturnHome(const std::string& home_button, double leave) {
    game_.Ok("press " + home_button);
    game_.PlayClosingAds(leave + 1);
    ASSERT_EQ(game_.engine().scenes().activeSceneIndex(), 1);
  }

  // From the menu's offer screen through the garage and the modes menu to a mode's levels.
  void ReopenLevels(const std::string& mode_button) {
    Press("UIManager.CloseUnlockEverythingMenu");
    Press("UIManager.GarageButton");
    Press("UIManager.SelectModesButton", 5);
    PressMode(mode_button);
  }

  // Presses a button on screen and lets the panel it opens slide in, closing any interstitial
  // on the way as the player does.
  void Press(const std::string& button, double settle = kPanelSlide) {
    game_.Ok("press " + button);
    game_.PlayClosingAds(settle);
  }

  std::string TextOf(const std::string& path) {
    engine::GameObject* object = Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(no text at " + path + ")";
  }
  std::string Pref(const std::string& key) { return game_.Ok("pref " + key); }
};
