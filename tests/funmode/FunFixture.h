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
#include "support/HeadlessGame.h"

// The fun scene as a player meets it: a returning player, the scene loaded from the real content,
// the wheel handed over by the start button, then the console to press, wait and move the bus.
class FunScene : public testing::Test {
 protected:
  static constexpr double kStartDelay = 1.9;  // the wheel at 0.5 s, the controls at 1.8 s
  static constexpr double kLevelStart = 3.1;  // the fade, the move, the fade back

  void SetUp() override { ASSERT_FALSE(game_.engine().Boot().has_value()); }

  void Load() {
    game_.Ok("advance 3");  // consent, analytics and the ad network have answered
    game_.Ok("pref-set FirstLaunch int 0");
    game_.Ok("pref-set SelectedMode int 8");
    game_.Ok("pref-set Coin int 0");
    game_.Ok("load Fun");
    game_.Ok("frames 2");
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
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    const glm::vec3 p = object->transform().position();
    game_.Ok(fmt::format("teleport FunSceneManager.busPlayer {} {} {}", p.x, p.y + lift, p.z));
    game_.Ok("frames 3");
  }

  // Moves the bus well away from everything (onto open ground south of the playground).
  void MoveAway() {
    game_.Ok("teleport FunSceneManager.busPlayer 0 1 -180");
    game_.Ok("frames 3");
  }

  std::string PickUp(const std::string& level, int n) {
    return fmt::format("Levels/{}/Pickups/Pick {}", level, n);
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
  FunSceneManager& manager() { return *FunSceneManager::instance; }
  ShortLevels& levels() { return *ShortLevels::instance; }
  engine::VehicleController* Bus() { return manager().BusController(); }
  engine::Rigidbody* Body() { return manager().BusBody(); }
  int Coin() { return std::stoi(game_.Ok("pref Coin").substr(3)); }
  double Now() { return game_.engine().clock().time(); }

  HeadlessGame game_;
};
