#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"
#include "support/HeadlessGame.h"

// A booted headless game as a scene's tests drive it: the console, a returning player's way into
// a scene, and the loaded scene's objects looked up by path or by reference.
class SceneTest : public testing::Test {
 protected:
  SceneTest() = default;
  explicit SceneTest(engine::EngineConfig config) : game_(std::move(config)) {}

  void SetUp() override { ASSERT_FALSE(game_.engine().Boot().has_value()); }

  // A returning player comes in: consent, analytics and the ad network have answered, the first
  // launch is behind them, `prefs` are set (whole numbers, in order), then `scene` is loaded and
  // runs its first two frames.
  void LoadAsReturningPlayer(const std::string& scene,
                             const std::vector<std::pair<std::string, int>>& prefs) {
    game_.Ok("advance 3");
    game_.Ok("pref-set FirstLaunch int 0");
    for (const auto& [key, value] : prefs) game_.Ok(fmt::format("pref-set {} int {}", key, value));
    game_.Ok("load " + scene);
    game_.Ok("frames 2");
  }

  // Puts the bus (`bus`: its console name) `lift` m above the object's origin and lets physics
  // report the contact.
  void TeleportOnto(const std::string& bus, const std::string& path, float lift) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    const glm::vec3 p = object->transform().position();
    game_.Ok(fmt::format("teleport {} {} {} {}", bus, p.x, p.y + lift, p.z));
    game_.Ok("frames 3");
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
  double Now() { return game_.engine().clock().time(); }

  HeadlessGame game_;
};
