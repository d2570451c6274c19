// A damaged offroad scene is never half played: the log names the file, the object and the
// field, the player reads why on screen and is back in the menu 3 s later.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "offroad/OffRoadManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Follows a path one segment per call: "Levels/Level 2/Play" finds "Levels" here and hands "Level
// 2/Play" to its children. The first object with the matching name is taken and its later
// namesakes are not tried. The pointer leads into the parsed document, so an edit through it
// changes the scene; null means no match, and the edits below dereference it at once, so their
// paths must exist in the real scene.
json* FindObject(json& objects, const std::string& path) {
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (json& object : objects) {
    if (object["name"] != head) continue;
    if (slash == std::string::npos) return &object;
    return object.contains("children") ? FindObject(object["children"], path.substr(slash + 1))
                                       : nullptr;
  }
  return nullptr;
}

// One way to spoil the scene. The name also ends the test's name and the temporary folder's, so it
// must be unique and made of letters, digits or underscores. The logged text is looked for right
// after the file's name and may stop before the message does.
struct Damage {
  const char* name;
  int level;
  std::function<void(json&)> apply;  // on the scene's "objects"; empty: the real scene
  const char* logged;
};

// A copy of the content with the offroad scene damaged.
fs::path DamagedContent(const Damage& damage) {
  const fs::path dir = fs::temp_directory_path() / fmt::format("busgame_offroad_{}", damage.name);
  // fs::copy reports an error for a file that already exists, so a folder left by a run that
  // stopped early has to go first.
  fs::remove_all(dir);
  fs::copy(ContentDir(), dir, fs::copy_options::recursive);
  if (!damage.apply) return dir;
  const fs::path file = dir / "scenes" / "offroad.json";
  json scene = json::parse(std::ifstream(file));
  damage.apply(scene["objects"]);
  // The unnamed stream closes at the end of this statement, so the whole file is written before
  // the engine reads it.
  std::ofstream(file) << scene.dump();
  return dir;
}

class DamagedOffroad : public testing::TestWithParam<Damage> {};

}  // namespace

TEST_P(DamagedOffroad, NamesTheFaultAndTakesThePlayerBackToTheMenu) {
  const Damage& damage = GetParam();
  engine::EngineConfig config = HeadlessGame::DefaultConfig();
  config.content_dir = DamagedContent(damage);
  HeadlessGame game(config);
  // Boot hands back an error when it has one; damage to this scene must not stop the start, as the
  // fault belongs to loading Offroad.
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("advance 3");
  game.Ok("pref-set FirstLaunch int 0");
  game.Ok("pref-set SelectedMode int 3");
  game.Ok(fmt::format("pref-set SelectedLevel int {}", damage.level));
  game.Ok("load Offroad");
  game.Ok("frames 2");
  const std::string log = game.Ok("log");
  EXPECT_NE(log.find(std::string("[error] scenes/offroad.json: ") + damage.logged),
            std::string::npos)
      << log;
  OffRoadManager* manager = OffRoadManager::instance;
  ASSERT_NE(manager, nullptr);
  engine::GameObject* story = game.engine().world().Resolve(manager->storyText);
  EXPECT_NE(story->GetComponent<engine::Text>()->text.find("damaged"), std::string::npos);
  EXPECT_FALSE(manager->Resolve(manager->spawnedBus)->activeInHierarchy());
  game.Ok("advance 3.1");
  EXPECT_EQ(game.Ok("scene"), "ok 1 UI");
  fs::remove_all(config.content_dir);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedOffroad,
    testing::Values(
        Damage{"ShortHeightMap", 0,
               [](json& objects) {
                 // The heights that stay are untouched, so it is the length of the list that gets
                 // refused.
                 json& heights = FindObject(objects, "Terrain")->at("components")[0]["heights"];
                 heights.erase(heights.end() - 5, heights.end());
               },
               "object \"Terrain\", TerrainCollider field \"heights\": expected"},
        Damage{"CellsOfNothing", 0,
               [](json& objects) {
                 // Positive and finite, so a check of the sign alone would accept it; the 1e8 of
                 // the next case tries the other end of the range.
                 FindObject(objects, "Terrain")->at("components")[0]["cellSize"] = 1e-30;
               },
               "object \"Terrain\", TerrainCollider field \"cellSize\": expected a length"},
        Damage{"CellsOfAThousandKilometres", 0,
               [](json& objects) {
                 FindObject(objects, "Terrain")->at("components")[0]["cellSize"] = 1e8;
               },
               "object \"Terrain\", TerrainCollider field \"cellSize\": expected a length"},
        Damage{"AHillAMillionKilometresHigh", 0,
               [](json& objects) {
                 // One entry out of range is enough to have the whole field refused.
                 FindObject(objects, "Terrain")->at("components")[0]["heights"][7] = 1e9;
               },
               "object \"Terrain\", TerrainCollider field \"heights\": expected numbers from"},
        Damage{"NoTerrain", 0,
               [](json& objects) {
                 for (auto it = objects.begin(); it != objects.end();) {
                   // erase invalidates the iterator and returns the one after the removed object,
                   // so the loop steps on by itself just past objects it keeps.
                   it = (*it)["name"] == "Terrain" ? objects.erase(it) : it + 1;
                 }
               },
               "no object with a TerrainCollider"},
        Damage{"LevelWithoutGoal", 2,
               [](json& objects) {
                 // The case also selects level 2, so the level that loses its goal is the one
                 // being loaded.
                 json& play = FindObject(objects, "Levels/Level 2/Play")->at("children");
                 for (auto it = play.begin(); it != play.end();) {
                   it = (*it)["name"] == "Goal" ? play.erase(it) : it + 1;
                 }
               },
               "object \"Level 2\": expected a PickUpCollider, a DropCollider or a \"pickup\""},
        Damage{"LevelBeyondTheList", 15, nullptr, "OffRoadManager field \"Levels\": no level 15"}),
    [](const testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });
