#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "funmode/FunSceneManager.h"
#include "funmode/ShortLevels.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "support/SceneTest.h"

// The fun scene as a player meets it: a returning player, the scene loaded from the real content,
// the wheel handed over by the start button, then the console to press, wait and move the bus.
class FunScene : public SceneTest {
 protected:
  static constexpr double kStartDelay = 1.9;  // the wheel at 0.5 s, the controls at 1.8 s
  static constexpr double kLevelStart = 3.1;  // the fade, the move, the fade back

  void Load() {
    LoadAsReturningPlayer("Fun", {{"SelectedMode", 8}, {"Coin", 0}});
    ASSERT_NE(FunSceneManager::instance, nullptr);
    ASSERT_NE(ShortLevels::instance, nullptr);
  }

  void StartDriving() {
    game_.Run("ads finish");  // a full-screen ad on screen is watched first
    game_.Ok("press FunSceneManager.StartBtn");
    game_.Ok("advance " + std::to_string(kStartDelay));
    ASSERT_TRUE(Bus()->canControl);
  }

  // Presses a level's button and sits out its start sequence.
  void StartLevel(const std::string& name) {
    game_.Run("ads finish");  // a full-screen ad on screen is watched first
    game_.Ok("press ShortLevels.LvlStart " + name);
    game_.Ok("advance " + std::to_string(kLevelStart));
  }

  // Puts the bus on the object (a pick-up, a pad, a target) and lets physics report the contact.
  void TouchAt(const std::string& path, float lift = 1.0f) {
    TeleportOnto("FunSceneManager.busPlayer", path, lift);
  }

  // Moves the bus well away from everything (onto open ground south of the playground).
  void MoveAway() {
    game_.Ok("teleport FunSceneManager.busPlayer 0 1 -180");
    game_.Ok("frames 3");
  }

  std::string PickUp(const std::string& level, int n) {
    return fmt::format("Levels/{}/Pickups/Pick {}", level, n);
  }

  FunSceneManager& manager() { return *FunSceneManager::instance; }
  ShortLevels& levels() { return *ShortLevels::instance; }
  engine::VehicleController* Bus() { return manager().BusController(); }
  engine::Rigidbody* Body() { return manager().BusBody(); }
  int Coin() { return std::stoi(game_.Ok("pref Coin").substr(3)); }
};
