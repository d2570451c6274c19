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
#include "support/HeadlessGame.h"

// The city scene as a player meets it: a returning player with a stored mode, level and bus,
// the scene loaded, then the console to press buttons, wait and drive with the bot.
class CityScene : public testing::Test {
 protected:
  static constexpr double kOpening = 4.0;      // the story line, then the start-engine button
  static constexpr double kEngineStart = 2.6;  // the HUD at 1.5 s, the engine at once

  void SetUp() override { ASSERT_FALSE(game_.engine().Boot().has_value()); }

  void Load(int mode, int level, int coins = 0) {
    game_.Ok("advance 3");  // consent, analytics and the ad network have answered
    game_.Ok("pref-set FirstLaunch int 0");
    game_.Ok("pref-set SelectedMode int " + std::to_string(mode));
    game_.Ok("pref-set SelectedLevel int " + std::to_string(level));
    game_.Ok("pref-set Coins int " + std::to_string(coins));
    game_.Ok("load City");
    game_.Ok("frames 2");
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

  engine::World& world() { return game_.engine().world(); }
  engine::GameObject* Find(const std::string& path) { return world().FindByPath(path); }
  bool Active(const std::string& path) {
    engine::GameObject* object = Find(path);
    return object && object->activeInHierarchy();
  }
  bool Shown(const engine::ObjectRef& ref) {
    engine::GameObject* object = world().Resolve(ref);
    return object && object->activeInHierarchy();
  }
  std::string TextOf(const engine::Ref<engine::Text>& ref) {
    engine::GameObject* object = world().Resolve(ref);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(no text)";
  }
  std::string Pref(const std::string& key) { return game_.Ok("pref " + key); }
  GameplayManager& manager() { return *GameplayManager::instance; }
  engine::VehicleController* Bus() { return manager().BusController(); }
  double Now() { return game_.engine().clock().time(); }

  HeadlessGame game_;
};
