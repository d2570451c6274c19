/*
 * Tests how a NavMeshConfig component in a scene sets the navigation settings, how bad values are
 * reported, and where a path toward an unreachable goal ends. One group of tests goes through
 * scene JSON and the parser, another adds the component in code, and both read the outcome from
 * the Navigation's settings, its mesh or the log. The tests that need a mesh run a frame after
 * setting up the world and then call EnsureBuilt before querying it.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "NavTestWorld.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshConfig.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/scene/SceneLoader.h"

namespace {

// Matches `text` anywhere within a recent log line. Earlier messages count too, so a caller that
// checks several cases clears the log before each one.
bool Logged(const std::string& text) {
  for (const std::string& line : engine::log::Recent()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Splices `config` in as the component list of the object "Navmesh", beside a 40 m road surface.
// The result holds the scene on success and the error text on failure, so a test checks which one
// it has before std::get, which throws on the wrong alternative.
std::variant<engine::SceneDef, std::string> ParseCity(const std::string& config) {
  engine::RegisterNavigationTypes(engine::Types());
  return engine::ParseScene(R"({"objects": [
      {"name": "Navmesh", "components": [)" +
                                config + R"(]},
      {"name": "Roads", "components": [{"type": "NavMeshSurface", "size": [40, 1, 40]}]}]})",
                            "scenes/city.json", engine::Types());
}

TEST(NavMeshConfigTest, SceneSettingsHoldWhileEnabledAndDefaultsReturnAfter) {
  auto scene = ParseCity(R"({"type": "NavMeshConfig", "cellSize": 0.45, "agentRadius": 1.5})");
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(scene)) << std::get<std::string>(scene);
  NavTestWorld w;
  w.test.world.WakeScene(engine::BuildScene(w.test.world, std::get<engine::SceneDef>(scene)));
  w.test.Frames(1);
  w.nav.EnsureBuilt(w.test.world);  // no agent here asks for the mesh
  EXPECT_FLOAT_EQ(w.nav.settings().cellSize, 0.45f);
  EXPECT_FLOAT_EQ(w.nav.settings().agentRadius, 1.5f);
  // The wider agent keeps 1.5 m from the road's edge.
  const auto edge = w.nav.SamplePosition({19.5f, 0.0f, 0.0f}, 3.0f);
  ASSERT_TRUE(edge);
  // The road ends at x = 20, so the walkable edge lies near 20 - 1.5 = 18.5, with 0.2 m left for
  // rounding to cells. The sampled point at 19.5 is itself off the mesh and has to snap inward.
  EXPECT_LT(edge->x, 18.7f);
  // No frame runs before the next check: the defaults have to be back as soon as the object is
  // inactive.
  w.test.world.FindByName("Navmesh")->SetActive(false);
  EXPECT_FLOAT_EQ(w.nav.settings().cellSize, engine::NavMeshSettings{}.cellSize);
}

TEST(NavMeshConfigTest, AWrongKindOfValueNamesTheFileObjectAndField) {
  auto scene = ParseCity(R"({"type": "NavMeshConfig", "cellSize": "coarse"})");
  ASSERT_TRUE(std::holds_alternative<std::string>(scene));
  EXPECT_NE(std::get<std::string>(scene).find("scenes/city.json: object \"Navmesh\", component "
                                              "NavMeshConfig, field \"cellSize\""),
            std::string::npos)
      << std::get<std::string>(scene);
}

TEST(NavMeshConfigTest, BadValuesAreNamedAndLeaveTheDefaults) {
  struct Case {
    const char* field;
    // The lambdas below capture nothing, so they convert to this plain function pointer and each
    // case can put one field out of range.
    void (*spoil)(engine::NavMeshConfig&);
    const char* message;
  } cases[] = {
      {"cellSize", [](engine::NavMeshConfig& c) { c.cellSize = 0.0f; },
       "cellSize: expected metres from 0.05 to 5, got 0"},
      {"agentRadius", [](engine::NavMeshConfig& c) { c.agentRadius = -1.0f; },
       "agentRadius: expected metres from 0 to 20, got -1"},
      {"agentMaxSlope", [](engine::NavMeshConfig& c) { c.agentMaxSlope = 120.0f; },
       "agentMaxSlope: expected degrees from 0 to 90, got 120"},
  };
  for (const Case& c : cases) {
    engine::log::ClearRecent();
    NavTestWorld w;
    w.Ground();
    engine::GameObject& object = w.test.world.CreateObject("Navmesh");
    // Kept inactive while the component is added, so that the spoiled value is already in place on
    // activation. The message is expected straight after SetActive(true), before a frame has run.
    object.SetActive(false);
    c.spoil(object.AddComponent<engine::NavMeshConfig>());
    object.SetActive(true);
    EXPECT_TRUE(Logged(std::string("NavMeshConfig on \"Navmesh\": ") + c.message)) << c.field;
    EXPECT_FLOAT_EQ(w.nav.settings().cellSize, engine::NavMeshSettings{}.cellSize) << c.field;
    w.test.Frames(1);
    w.nav.EnsureBuilt(w.test.world);  // no agent here asks for the mesh
    // A refused value must not cost the world its mesh: the ground is still built.
    EXPECT_TRUE(w.nav.HasNavMesh()) << c.field;
  }
}

TEST(NavigationTest, PathTowardAWalledOffGoalEndsAtTheNearestReachablePoint) {
  NavTestWorld w;
  w.Ground(40.0f, 40.0f);
  // A closed 10 m box around (10, 0): its inside is mesh no path reaches.
  w.Obstacle({10.0f, -5.5f}, {11.0f, 1.0f});
  w.Obstacle({10.0f, 5.5f}, {11.0f, 1.0f});
  // The side boxes end at z = -5 and 5, where the long ones begin, and share x from 4.5 to 5 and
  // from 15 to 15.5 with them, so no corner leaves a gap.
  w.Obstacle({4.5f, 0.0f}, {1.0f, 10.0f});
  w.Obstacle({15.5f, 0.0f}, {1.0f, 10.0f});
  w.test.Frames(1);
  w.nav.EnsureBuilt(w.test.world);  // no agent here asks for the mesh
  const glm::vec3 start{-15.0f, 0.0f, 0.0f}, goal{10.0f, 0.0f, 0.0f};
  EXPECT_TRUE(w.nav.FindPath(start, goal).empty());
  const auto path = w.nav.FindPathToward(start, goal, 3.0f);
  ASSERT_FALSE(path.empty());
  // The west box is centred on x = 4.5 and 1 m wide, so its outer face is at 4.0, and the mesh
  // stops the agent's radius short of that.
  EXPECT_NEAR(path.back().x, 4.0f - w.nav.settings().agentRadius, 0.6f);
  // A start inside a cut wider than the default search still finds the road beside it.
  w.Obstacle({-15.0f, 0.0f}, {6.0f, 6.0f});
  w.nav.MarkDirty();
  w.test.Frames(1);
  w.nav.EnsureBuilt(w.test.world);  // no agent here asks for the mesh
  EXPECT_TRUE(w.nav.FindPath(start, goal).empty());
  // The new box reaches 3 m to each side of the start, so the nearest mesh is at least that far
  // off; a reach of 6 m covers it.
  EXPECT_FALSE(w.nav.FindPathToward(start, goal, 6.0f).empty());
}

}  // namespace
