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
#include "support/HeadlessGame.h"

// The offroad scene as a player meets it: a returning player, the real scene loaded for a mode
// and level, the opening cut-scene and story line sat out, the engine started; then the console
// to press, wait and put the bus where the test needs it.
class OffroadScene : public testing::Test {
 protected:
  static constexpr double kOpening = 5.1;  // the story line's 5 s (the cut-scene takes 3)
  static constexpr double kEngine = 1.6;   // the HUD and the engine 1.5 s after the press

  void SetUp() override { ASSERT_FALSE(game_.engine().Boot().has_value()); }

  void Load(int mode, int level, int coins = 5000, int unlocked = 0) {
    game_.Ok("advance 3");  // consent, analytics and the ad network have answered
    game_.Ok("pref-set FirstLaunch int 0");
    game_.Ok(fmt::format("pref-set SelectedMode int {}", mode));
    game_.Ok(fmt::format("pref-set SelectedLevel int {}", level));
    game_.Ok(fmt::format("pref-set Coins int {}", coins));
    game_.Ok(fmt::format("pref-set UnlockLevelOffroad int {}", unlocked));
    game_.Ok("load Offroad");
    game_.Ok("frames 2");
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
  void TouchAt(const std::string& path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    const glm::vec3 p = object->transform().position();
    game_.Ok(fmt::format("teleport OffRoadManager.spawnedBus {} {} {}", p.x, p.y + 1.0f, p.z));
    game_.Ok("frames 3");
  }

  std::string Goal(int level) { return fmt::format("Levels/Level {}/Play/Goal", level); }
  std::string Zone(int level) { return fmt::format("Levels/Level {}/Play/Pickup Zone", level); }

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
  OffRoadManager& manager() { return *OffRoadManager::instance; }
  engine::VehicleController* Bus() { return manager().BusController(); }
  engine::Rigidbody* Body() { return manager().BusBody(); }
  int Pref(const std::string& key) { return std::stoi(game_.Ok("pref " + key).substr(3)); }
  int Coins() { return Pref("Coins"); }
  float FarClip() {
    return world().Resolve(manager().drivingCamera)->GetComponent<engine::Camera>()->farClipPlane;
  }

  HeadlessGame game_;
};
