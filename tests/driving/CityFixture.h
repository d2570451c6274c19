#pragma once

#include <gtest/gtest.h>

#include <string>

#include "driving/GameplayManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "support/SceneTest.h"

// The city scene as a player meets it: a returning player with a stored mode, level and bus,
// the scene loaded, then the console to press buttons, wait and drive with the bot.
class CityScene : public SceneTest {
 protected:
  using SceneTest::SceneTest;

  static constexpr double kOpening = 4.0;      // the story line, then the start-engine button
  static constexpr double kEngineStart = 2.6;  // the HUD at 1.5 s, the engine at once

  void Load(int mode, int level, int coins = 0) {
    LoadAsReturningPlayer("City",
                          {{"SelectedMode", mode}, {"SelectedLevel", level}, {"Coins", coins}});
    ASSERT_NE(GameplayManager::instance, nullptr);
  }

  // Through the opening line and the engine start, to a bus the player drives.
  void StartDriving(double opening = kOpening) {
    game_.Ok("advance " + std::to_string(opening + 0.1));
    ASSERT_TRUE(Active("Canvas/StartEngineButton"));
    game_.Ok("press GameplayManager.StartEngine");
    game_.Ok("advance " + std::to_string(kEngineStart));
    ASSERT_TRUE(Bus()->engineRunning);
  }

  // Drives the bus into the object's trigger with the bot.
  void DriveTo(const std::string& path, double timeout = 240) {
    const std::string reply =
        game_.Run("drive-to " + path + " " + std::to_string(static_cast<int>(timeout)));
    ASSERT_EQ(reply.rfind("ok", 0), 0u) << "drive-to " << path << " -> " << reply;
  }

  // Waits (game time) until the HUD is back after a cinematic.
  void AwaitHud(double limit = 20) {
    for (double waited = 0; waited < limit; waited += 0.05) {
      if (Shown(manager().topUI)) return;
      game_.Ok("advance 0.05");
    }
    FAIL() << "the HUD stayed hidden for " << limit << " s";
  }

  // Sits out a stop's cinematic from the moment the bus entered its trigger.
  void AwaitStop() {
    game_.Ok("advance 1");  // the HUD goes at 0.5 s
    AwaitHud(12);
  }

  std::string Pref(const std::string& key) { return game_.Ok("pref " + key); }
  GameplayManager& manager() { return *GameplayManager::instance; }
  engine::VehicleController* Bus() { return manager().BusController(); }
};
