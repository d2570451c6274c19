#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "platform/TestWorld.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshConfig.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/WaypointMover.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "support/HeadlessGame.h"

namespace {

using engine::GameObject;

// The city scene built (not woken) into a test world: only its layout is looked at.
class CityWorld : public testing::Test {
 protected:
  void SetUp() override {
    const auto file = ContentDir() / "scenes" / "city.json";
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " is committed: it must be there";
    RegisterGameTypes(engine::Types());
    auto result = engine::LoadSceneFile(file, engine::Types());
    ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result)) << std::get<std::string>(result);
    engine::BuildScene(t_.world, std::get<engine::SceneDef>(result));
  }

  GameObject& Find(const std::string& path) {
    GameObject* found = t_.world.FindByPath(path);
    if (!found) ADD_FAILURE() << "no " << path;
    return found ? *found : *t_.world.FindByPath("City");
  }

  static bool Under(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent()) {
      if (o == &root) return true;
    }
    return false;
  }

  // The navmesh of one environment as the game builds it when that environment and `level` are
  // the ones shown: their surfaces, and their obstacles (parked cars, cones, the station). With
  // `near`, only what lies within that box: a small mesh is quick to build.
  bool BuildFor(engine::Navigation& nav, const GameObject& environment, const GameObject& level,
                const std::optional<engine::NavBounds>& near = std::nullopt) const {
    engine::NavGeometry geometry;
    for (const auto* surface : t_.world.ComponentsOfType<engine::NavMeshSurface>()) {
      if (!Under(surface->gameObject(), environment)) continue;
      const auto corners = surface->Corners();
      if (!near) {
        geometry.AddBox(corners);
      } else if (const auto clipped = Clip(corners, *near)) {
        geometry.AddBox(*clipped);
      }
    }
    for (const auto* obstacle : t_.world.ComponentsOfType<engine::NavMeshObstacle>()) {
      const GameObject& owner = obstacle->gameObject();
      if (Under(owner, environment) || Under(owner, level)) {
        geometry.AddObstacle(obstacle->Bounds());
      }
    }
    return nav.Build(geometry);
  }

  // An axis-aligned box cut down to `near`; a turned box is kept whole, one outside dropped.
  static std::optional<std::array<glm::vec3, 8>> Clip(const std::array<glm::vec3, 8>& corners,
                                                      const engine::NavBounds& near) {
    glm::vec3 lo = corners[0], hi = corners[0];
    for (const glm::vec3& c : corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 expected{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
      if (glm::distance(corners[i], expected) > 1e-3f) return corners;
    }
    lo = glm::max(lo, near.min);
    hi = glm::min(hi, near.max);
    if (lo.x >= hi.x || lo.z >= hi.z) return std::nullopt;
    std::array<glm::vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
      out[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    }
    return out;
  }

  // A flat box around the spawn point and the named stops of `level`, `margin` metres wider.
  static engine::NavBounds Around(const GameObject& level, const std::vector<std::string>& stops,
                                  float margin) {
    glm::vec3 lo = level.children().at(1)->transform().position(), hi = lo;
    for (const std::string& stop : stops) {
      if (const GameObject* o = level.FindChild(stop)) {
        lo = glm::min(lo, o->transform().position());
        hi = glm::max(hi, o->transform().position());
      }
    }
    return {{lo.x - margin, -100.0f, lo.z - margin}, {hi.x + margin, 100.0f, hi.z + margin}};
  }

  engine::NavMeshSettings Settings() const {
    const auto configs = t_.world.ComponentsOfType<engine::NavMeshConfig>();
    return configs.empty() ? engine::NavMeshSettings{} : configs.front()->Settings();
  }

  // Each stop of the level lies on the mesh and is reached from the one before by a path.
  void ExpectDrivable(const engine::Navigation& nav, const GameObject& level,
                      const std::vector<std::string>& stops) {
    const std::string name =
        (level.parent() ? level.parent()->name() + "/" : std::string()) + level.name();
    glm::vec3 from = level.children().at(1)->transform().position();
    std::string from_name = "Spawn Point";
    for (const std::string& stop : stops) {
      const GameObject* target = level.FindChild(stop);
      ASSERT_NE(target, nullptr) << name << " has no " << stop;
      const glm::vec3 to = target->transform().position();
      const auto snapped = nav.SamplePosition(to, 1.0f);
      ASSERT_TRUE(snapped.has_value()) << name << "/" << stop << " is off the navmesh";
      EXPECT_LT(std::abs(snapped->y - to.y), 0.3f) << name << "/" << stop << ": road height";
      const auto path = nav.FindPath(from, to);
      ASSERT_FALSE(path.empty()) << name << ": no path from " << from_name << " to " << stop;
      EXPECT_LT(glm::distance(path.back(), *snapped), 1.0f)
          << name << ": " << stop << " cannot be reached from " << from_name;
      from = to;
      from_name = stop;
    }
  }

  TestWorld t_;
};

const char* const kGroups[] = {"PickDropLevels", "ParkingLevels", "HighwayLevels"};

TEST_F(CityWorld, EveryLevelRootStartsWithItsResetAndSpawnPoints) {
  std::vector<std::string> roots = {"MultiplayerMode", "FreeDriveMode"};
  for (const char* group : kGroups) {
    for (int i = 0; i < 15; ++i)
      roots.push_back(std::string(group) + "/Level " + std::to_string(i));
  }
  for (const std::string& path : roots) {
    const GameObject& root = Find(path);
    ASSERT_GE(root.children().size(), 2u) << path;
    EXPECT_FALSE(root.activeSelf()) << path << " is shown before the mode chooses it";
    const GameObject& reset = *root.children()[0];
    const GameObject& spawn = *root.children()[1];
    EXPECT_EQ(reset.name(), "Reset Point") << path;
    EXPECT_EQ(reset.tag(), "Reset Point") << path;
    EXPECT_EQ(spawn.name(), "Spawn Point") << path;
    EXPECT_NEAR(spawn.transform().position().y, 1.0f, 0.01f) << path << ": 1 m above the road";
  }
}

TEST_F(CityWorld, EveryCityLevelIsDrivableFromItsSpawnPoint) {
  const GameObject& city = Find("City");
  engine::Navigation nav(Settings());
  // Career levels have no obstacles of their own: one mesh of the whole city serves them all.
  ASSERT_TRUE(BuildFor(nav, city, Find("PickDropLevels")));
  for (int i = 0; i < 15; ++i) {
    ExpectDrivable(nav, Find("PickDropLevels/Level " + std::to_string(i)),
                   {"Board Passengers Trigger", "Board Passengers Trigger 2", "Finish"});
  }
  // A parking level's obstacles stand in other levels' bays: a mesh of its own lot each.
  std::vector<const GameObject*> own_mesh;
  for (int i = 0; i < 15; ++i)
    own_mesh.push_back(&Find("ParkingLevels/Level " + std::to_string(i)));
  own_mesh.push_back(&Find("FreeDriveMode"));
  for (const GameObject* level : own_mesh) {
    ASSERT_TRUE(BuildFor(nav, city, *level, Around(*level, {"Finish"}, 60.0f))) << level->name();
    ExpectDrivable(nav, *level, {"Finish"});
  }
}

TEST_F(CityWorld, EveryHighwayLevelAndTheRaceAreDrivable) {
  const GameObject& highway = Find("Highway");
  const GameObject& race = Find("MultiplayerMode");
  engine::Navigation nav(Settings());
  ASSERT_TRUE(BuildFor(nav, highway, race));
  for (int i = 0; i < 15; ++i) {
    ExpectDrivable(nav, Find("HighwayLevels/Level " + std::to_string(i)),
                   {"Board Passengers Trigger", "Board Passengers Trigger 2", "Finish"});
  }
  ExpectDrivable(nav, race, {"Finish"});
  // Each opponent's route ends inside the finish, and takes it about 75 s: a player who drives
  // well gets there first, one who does not drive loses.
  const glm::vec3 finish = race.FindChild("Finish")->transform().position();
  for (int i = 0; i < 3; ++i) {
    const GameObject& opponent = Find("Opponents/Opponent " + std::to_string(i));
    const auto* mover = opponent.GetComponent<engine::WaypointMover>();
    const auto* agent = opponent.GetComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(mover && agent && !mover->points.empty()) << opponent.name();
    EXPECT_FALSE(mover->enabled()) << opponent.name() << " sets off before the count-down ends";
    float length = 0.0f;
    glm::vec3 at = opponent.transform().position();
    for (const glm::vec3& point : mover->points) {
      const auto path = nav.FindPath(at, point);
      ASSERT_FALSE(path.empty()) << opponent.name() << " cannot reach " << point.z;
      for (size_t k = 1; k < path.size(); ++k) length += glm::distance(path[k - 1], path[k]);
      at = point;
    }
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(finish.x, finish.z)), 4.0f)
        << opponent.name() << " stops short of the finish";
    EXPECT_NEAR(length / agent->speed, 75.0f, 6.0f) << opponent.name() << ": " << length << " m";
  }
}

}  // namespace
