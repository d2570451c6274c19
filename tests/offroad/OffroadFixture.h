#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "offroad/OffRoadManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "support/SceneTest.h"

// The offroad scene as a player meets it: a returning player, the real scene loaded for a mode
// and level, the opening cut-scene and story line sat out, the engine started; then the console
// to press, wait and put the bus where the test needs it.
class OffroadScene : public SceneTest {
 protected:
  static constexpr double kOpening = 5.1;  // the story line's 5 s (the cut-scene takes 3)
  static constexpr double kEngine = 1.6;   // the HUD and the engine 1.5 s after the press

  void Load(int mode, int level, int coins = 5000, int unlocked = 0) {
    LoadAsReturningPlayer("Offroad", {{"SelectedMode", mode},
                                      {"SelectedLevel", level},
                                      {"Coins", coins},
                                      {"UnlockLevelOffroad", unlocked}});
    ASSERT_NE(OffRoadManager::instance, nullptr);
  }
  void LoadLevel(int level, int coins = 5000, int unlocked = 0) { Load(3, level, coins, unlocked); }

  void StartDriving() {
    game_.Ok(fmt::format("advance {}", kOpening));
    game_.Ok("press OffRoadManager.StartEngine");
    game_.Ok(fmt::format("advance {}", kEngine));
    ASSERT_TRUE(Bus()->engineRunning);
  }

  // Puts the bus on the object (a trigger) and lets physics report the contact.
  void TouchAt(const std::string& path) { TeleportOnto("OffRoadManager.spawnedBus", path, 1.0f); }

  std::string Goal(int level) { return fmt::format("Levels/Level {}/Play/Goal", level); }
  std::string Zone(int level) { return fmt::format("Levels/Level {}/Play/Pickup Zone", level); }

  OffRoadManager& manager() { return *OffRoadManager::instance; }
  engine::VehicleController* Bus() { return manager().BusController(); }
  engine::Rigidbody* Body() { return manager().BusBody(); }
  int Pref(const std::string& key) { return std::stoi(game_.Ok("pref " + key).substr(3)); }
  int Coins() { return Pref("Coins"); }
  float FarClip() {
    return world().Resolve(manager().drivingCamera)->GetComponent<engine::Camera>()->farClipPlane;
  }
};
