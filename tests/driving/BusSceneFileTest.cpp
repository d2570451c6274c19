/*
 * Loads bus components from scene text and checks that the authored fields arrive and that the
 * console can operate the result. Text is first parsed into a scene definition or an error
 * message; a definition is then built into the headless game's world and woken. The first test
 * follows that whole path and then switches lamps by console command. The second stops after
 * parsing and reads the error message.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "driving/Bus.h"
#include "driving/Player.h"
#include "driving/ScoreAnimation.h"
#include "driving/drawPath.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "support/HeadlessGame.h"

namespace {

// A bus template's worth of the bus behaviours, the route line and a win menu count-up, as a
// scene file authors them.
constexpr const char* kScene = R"({"objects": [
  {"name": "Bus", "tag": "Player", "layer": "Vehicle", "components": [
     {"type": "Bus", "door": "Bus/Door", "leftIndicators": "Bus/Left Indicators",
      "rightIndicators": "Bus/Right Indicators", "headLights": "Bus/Head Lights"},
     {"type": "Player", "Interior": "Bus/Interior", "Explosion": "Bus/Explosion"},
     {"type": "CoinCollecting"}],
   "children": [
     {"name": "Door", "tag": "Door"},
     {"name": "Left Indicators", "active": false},
     {"name": "Right Indicators", "active": false},
     {"name": "Head Lights", "active": false},
     {"name": "Interior", "active": false},
     {"name": "Explosion", "active": false}]},
  {"name": "Checkpoint 1", "position": [0, 0, 40], "components": [{"type": "Checkpoints"}]},
  {"name": "Route", "components": [
     {"type": "drawPath", "checkpoints": ["Checkpoint 1", "Bus"], "rendererMaterial": "#ff0000"}]},
  {"name": "Win Menu", "components": [
     {"type": "ScoreAnimation", "lvlCash": "Win Menu/Level Cash", "animationDuration": 1.5}],
   "children": [{"name": "Level Cash", "components": [{"type": "Text"}]}]}
]})";

class BusSceneFile : public testing::Test {
 protected:
  // Returns either the scene or the error text, so callers must check which one they hold before
  // taking it. The file name passed here is the one the error test looks for.
  std::variant<engine::SceneDef, std::string> Parse(const std::string& text) {
    return engine::ParseScene(text, "bus_test.json", engine::Types());
  }
  // Building and waking are separate steps: the roots returned by BuildScene are handed to
  // WakeScene once the whole scene exists.
  void Build(const engine::SceneDef& scene) {
    engine::World& world = game_.engine().world();
    const auto roots = engine::BuildScene(world, scene);
    world.WakeScene(roots);
  }
  HeadlessGame game_;
};

TEST_F(BusSceneFile, AuthoredFieldsLoadAndOperationsRunFromTheConsole) {
  auto parsed = Parse(kScene);
  // The streamed std::get runs only when the assertion fails. On success the variant holds no
  // string, and evaluating it would throw.
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(parsed)) << std::get<std::string>(parsed);
  Build(std::get<engine::SceneDef>(parsed));
  game_.Ok("frames 1");

  ASSERT_NE(Bus::instance, nullptr);
  // Door() gives an object only if the authored path "Bus/Door" was resolved to the child of that
  // name.
  ASSERT_NE(Bus::instance->Door(), nullptr);
  EXPECT_EQ(Bus::instance->Door()->name(), "Door");
  ASSERT_NE(Player::instance, nullptr);
  EXPECT_FALSE(Player::instance->Interior.empty());

  game_.Ok("call Bus.HeadLights");
  EXPECT_EQ(game_.Ok("get Bus.boolHeadLights"), "ok true");
  // The scene authors this object as inactive, so "active" can only come from the HeadLights call
  // above.
  EXPECT_EQ(game_.Ok("get object:Head Lights"), "ok active");
  game_.Ok("call Bus.AlertIndicator");
  EXPECT_EQ(game_.Ok("get Bus.boolAlertIndicator"), "ok true");

  auto* route = game_.engine().world().FindByName("Route")->GetComponent<drawPath>();
  // The colour is authored as "#ff0000", whose red byte ff becomes 1.0.
  EXPECT_EQ(route->rendererMaterial.r, 1.0f);
  EXPECT_EQ(route->checkpoints.size(), 2u);
  auto* score = game_.engine().world().FindByName("Win Menu")->GetComponent<ScoreAnimation>();
  EXPECT_EQ(score->animationDuration, 1.5f);
}

// A word stands where a number belongs, so parsing must yield a message and no scene. Nothing is
// built.
TEST_F(BusSceneFile, AWrongFieldTypeNamesTheFileObjectAndField) {
  auto parsed = Parse(R"({"objects": [{"name": "Win Menu", "components": [
      {"type": "ScoreAnimation", "animationDuration": "slow"}]}]})");
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  const std::string& message = std::get<std::string>(parsed);
  // All three parts must be in the message, so that whoever edits a scene can find the faulty
  // field from the message alone.
  for (const char* part : {"bus_test.json", "Win Menu", "animationDuration"}) {
    EXPECT_NE(message.find(part), std::string::npos) << message;
  }
}

}  // namespace
