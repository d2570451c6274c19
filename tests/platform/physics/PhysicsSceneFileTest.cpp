/*
 * Takes physics components from JSON text through parsing, building and waking, then checks what
 * reaches the simulation. ParseScene yields either a scene definition or an error text, and
 * BuildScene turns the definition into objects that WakeScene brings to life. Mistakes surface at
 * two stages: a wrong kind of value or a missing field fails the parse, while a number out of
 * range parses and is logged once the scene is woken.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// The argument is pasted between the brackets of the components list, so it must be a JSON object,
// or several separated by commas. The path and the name "Thing" reappear in the messages the tests
// expect.
std::variant<engine::SceneDef, std::string> Parse(const std::string& components) {
  return engine::ParseScene(
      R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}",
      "scenes/physics.json", engine::Types());
}

class PhysicsSceneFile : public ::testing::Test {
 protected:
  // The parser is handed this same registry, so the types must be in it before a test parses.
  void SetUp() override { engine::RegisterPhysicsTypes(engine::Types()); }
};

TEST_F(PhysicsSceneFile, BuildsEveryPhysicsComponent) {
  const std::string text = R"({"objects": [
    {"name": "Hills", "position": [-4, 0, -4], "components": [
      {"type": "TerrainCollider", "columns": 3, "rows": 3, "cellSize": 4,
       "heights": [0, 0, 0, 0, 0, 0, 0, 0, 0]}]},
    {"name": "Ramp", "position": [20, 0, 0], "components": [
      {"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
       "triangles": [0, 1, 2]}]},
    {"name": "Crate", "position": [0, 3, 0], "components": [
      {"type": "Rigidbody", "mass": 20, "drag": 0.5, "angularDrag": 1, "useGravity": true,
       "isKinematic": false, "freezeRotationX": true, "freezeRotationY": false,
       "freezeRotationZ": true},
      {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0, 0]},
      {"type": "CapsuleCollider", "radius": 0.2, "height": 1, "direction": 2}]},
    {"name": "Zone", "layer": "Triggers", "components": [
      {"type": "SphereCollider", "radius": 2, "isTrigger": true}]}]})";
  auto result = engine::ParseScene(text, "scenes/physics.json", engine::Types());
  // The error text is read only when the assertion fails, which is when the variant holds a
  // string.
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result)) << std::get<std::string>(result);
  PhysicsScene scene;
  scene.world.WakeScene(engine::BuildScene(scene.world, std::get<engine::SceneDef>(result)));
  // The crate's box and capsule belong to its one body, so four scene objects give four physics
  // objects.
  EXPECT_EQ(scene.physics.objectCount(), 4);
  scene.Steps(100);
  engine::GameObject* crate = scene.world.FindByName("Crate");
  // The hills span -4 to 4 on X and Z with a flat surface at y = 0, so the 1 m crate comes to rest
  // with its centre at 0.5.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(PhysicsScene::Body(*crate).mass, 20);
}

TEST_F(PhysicsSceneFile, AWrongKindOfValueNamesTheFileObjectAndField) {
  auto result = Parse(R"({"type": "Rigidbody", "mass": "heavy"})");
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_EQ(std::get<std::string>(result),
            "scenes/physics.json: object \"Thing\", component Rigidbody, field \"mass\": expected "
            "a number, got \"heavy\"");
  result = Parse(R"({"type": "TerrainCollider", "columns": 2, "rows": 2})");
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_NE(std::get<std::string>(result).find("field \"heights\": missing"), std::string::npos);
}

TEST_F(PhysicsSceneFile, AnOutOfRangeValueIsLoggedWithTheComponentAndObject) {
  // -2 is still a number, so the parse accepts it and the range is judged later.
  auto result = Parse(R"({"type": "SphereCollider", "radius": -2})");
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result));
  PhysicsScene scene;
  engine::log::ClearRecent();
  scene.world.WakeScene(engine::BuildScene(scene.world, std::get<engine::SceneDef>(result)));
  EXPECT_EQ(scene.physics.objectCount(), 0);
  const auto lines = engine::log::Recent();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find(
               "physics: SphereCollider on \"Thing\": field \"radius\": expected a length "
               "above 0, got -2; left out of the simulation") != std::string::npos;
  }));
}

}  // namespace
