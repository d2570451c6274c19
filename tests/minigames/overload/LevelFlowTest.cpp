// The mini-game's level flow: the entry scene, the progress under "Levels" (durable), the menu
// entry, the start panel of the first visit, the music kept across levels, the closing panel past
// the last level and the refusal of a level scene that breaks the contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "OverloadFixture.h"
#include "menu/MenuFixture.h"
#include "minigames/overload/LevelContract.h"
#include "minigames/overload/audio.h"
#include "minigames/overload/levelloader.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;

class LevelFlow : public OverloadScene {
 protected:
  // Enters through the loader, as the menu does, and lets the level start.
  void Enter() {
    game_.Ok("load levelloader");
    game_.Ok("frames 3");
  }
  int Active() { return scenes().activeSceneIndex(); }
};

TEST_F(LevelFlow, FirstEntryWithNothingStoredOpensTheFirstLevel) {
  // Shows that the key is really missing, so the 7 below is the loader's own default and not a
  // value left in the store.
  EXPECT_EQ(game_.Ok("pref Levels"), "ok absent");
  Enter();
  EXPECT_EQ(Active(), 7);
}

TEST_F(LevelFlow, NextLevelStoresTheIndexAtOnceAndTheLoaderResumesThereAfterARestart) {
  const fs::path store = fs::path(testing::TempDir()) / "overload_levels.sqlite";
  // The file name is fixed, so progress left by an earlier run has to go first. Removing a file
  // that does not exist is no error.
  fs::remove(store);
  {
    engine::EngineConfig config = HeadlessGame::DefaultConfig();
    config.prefs_file = store;
    // This game lives only in the inner block. It is destroyed before the second one opens the
    // same file, so the second can learn the level only from disk.
    HeadlessGame first(config);
    ASSERT_FALSE(first.engine().Boot().has_value());
    first.Ok("load 9");
    first.Ok("frames 2");
    first.Ok("call levelmanager.nextlevel");
    // Read before another frame runs: the index must be stored within the call itself, not when
    // the next scene loads.
    EXPECT_EQ(first.Ok("pref Levels"), "ok 10");
    first.Ok("frames 2");
    EXPECT_EQ(first.engine().scenes().activeSceneIndex(), 10);
    // menubool is static and so outlives the scene change. It has to be false once nextlevel has
    // opened the following level.
    EXPECT_FALSE(Gamemanager::menubool);
  }
  engine::EngineConfig config = HeadlessGame::DefaultConfig();
  config.prefs_file = store;
  HeadlessGame again(config);
  ASSERT_FALSE(again.engine().Boot().has_value());
  EXPECT_EQ(again.Ok("pref Levels"), "ok 10");
  again.Ok("load levelloader");
  again.Ok("frames 3");
  EXPECT_EQ(again.engine().scenes().activeSceneIndex(), 10);
}

TEST_F(LevelFlow, MenuFromAnyLevelOpensAndStoresTheFirstLevel) {
  game_.Ok("load 12");
  game_.Ok("frames 2");
  game_.Ok("call levelmanager.menu");
  game_.Ok("frames 2");
  // Going to the menu gives up the progress: the stored index drops to 7, so the next entry starts
  // there and not at 12.
  EXPECT_EQ(game_.Ok("pref Levels"), "ok 7");
  EXPECT_EQ(Active(), 7);
}

TEST_F(LevelFlow, PastTheLastLevelTheLoaderShowsItsClosingPanelAndStartsAgain) {
  game_.Ok("load " + std::to_string(kLastLevel));
  game_.Ok("frames 2");
  game_.Ok("call levelmanager.nextlevel");
  game_.Ok("frames 2");
  // The stored index is one past the last level and names no level scene. The loader has to
  // recognise it and stay where it is.
  EXPECT_EQ(game_.Ok("pref Levels"), "ok " + std::to_string(kLastLevel + 1));
  EXPECT_EQ(scenes().activeSceneName(), "levelloader") << "no scene past the last is asked for";
  game_.Ok("frames 30");
  EXPECT_EQ(game_.Ok("get object:endpanel"), "ok active");
  game_.Ok("press levelloader.playagain");
  game_.Ok("frames 2");
  EXPECT_EQ(Active(), 7);
  // Playing again must overwrite the stored index as well, or the next entry would end at the
  // closing panel once more.
  EXPECT_EQ(game_.Ok("pref Levels"), "ok 7");
}

TEST_F(LevelFlow, TheStartPanelShowsOnTheFirstVisitOfTheRunOnly) {
  Enter();
  EXPECT_EQ(game_.Ok("get object:menupanel"), "ok active");
  EXPECT_TRUE(Gamemanager::Instance->explodebool) << "waits behind the panel";
  EXPECT_EQ(game_.Ok("get object:leveltext"), "ok inactive");
  game_.Ok("press Gamemanager.menu");
  game_.Ok("frames 1");
  EXPECT_FALSE(Gamemanager::Instance->explodebool);
  EXPECT_EQ(game_.Ok("get object:leveltext"), "ok active");
  // Two steps are needed because level 8 is a drop level, which waits behind its own panel on
  // every visit. Level 9 is the next one run by Gamemanager, where the first-visit rule can be
  // seen.
  game_.Ok("call levelmanager.nextlevel");  // to the drop level, then on to level 9
  game_.Ok("frames 2");
  game_.Ok("call levelmanager.nextlevel");
  game_.Ok("frames 3");
  ASSERT_EQ(Active(), 9);
  EXPECT_EQ(game_.Ok("get object:menupanel"), "ok inactive");
  EXPECT_FALSE(Gamemanager::Instance->explodebool) << "later levels start at once";
}

// No overload level is a dead end: its HOME button and the platform's back (Escape, a phone's
// back gesture) lead to the bus game's menu from the start panel and in the middle of a run.
TEST_F(LevelFlow, HomeAndThePlatformsBackLeaveAnyLevelForTheGamesMenu) {
  // One way out of one level: the scene index, whether the level has been started, and either
  // "tap" for the HOME button or the name of the key to press.
  struct Case {
    int level;
    bool started;
    const char* how;
  };
  // Covers both kinds of level, each waiting and running, and all three ways out, without trying
  // every combination.
  for (const Case c : {Case{kFirstPickup, false, "tap"}, Case{kFirstPickup, true, "Escape"},
                       Case{kFirstDrop, false, "AC Back"}, Case{kFirstDrop, true, "tap"}}) {
    SCOPED_TRACE(
        fmt::format("level {} {} by {}", c.level, c.started ? "running" : "waiting", c.how));
    game_.Ok("load " + std::to_string(c.level));
    game_.Ok("frames 2");
    if (c.started) {
      // The reply is ignored on purpose, since the panel may already be gone and the tap then
      // finds no button.
      game_.Run("tap Canvas/menupanel/play");  // a pick-up's later visits run at once
      game_.Ok("advance 2");
    }
    if (std::string(c.how) == "tap") {
      EXPECT_EQ(game_.Ok("tap homebutton"), "ok Canvas/homebutton");
    } else {
      // The key stays down for one whole frame so that the game can see it before it is released.
      // KeyFromName is dereferenced directly, so the name in the case must be a known one.
      game_.engine().input().KeyDown(*engine::KeyFromName(c.how));
      game_.Ok("frames 1");
      game_.engine().input().KeyUp(*engine::KeyFromName(c.how));
    }
    game_.Ok("frames 2");
    EXPECT_EQ(game_.Ok("scene"), "ok 1 UI");
  }
}

TEST_F(LevelFlow, TheMusicObjectSurvivesLevelLoadsExactlyOnce) {
  Enter();
  ASSERT_NE(audio::instance, nullptr);
  // Keeps the address, so the loop can tell the same surviving object from a new one that replaced
  // it.
  engine::GameObject* first = &audio::instance->gameObject();
  // Passes through a drop level and a pick-up level, then returns to the level entered first, so
  // loading a scene for the second time is covered too.
  for (int index : {8, 9, 7}) {
    game_.Ok("load " + std::to_string(index));
    game_.Ok("frames 2");
    ASSERT_EQ(world().ComponentsOfType<audio>().size(), 1u) << "at level " << index;
    EXPECT_EQ(&audio::instance->gameObject(), first);
  }
  game_.Ok("load UI");
  game_.Ok("frames 2");
  EXPECT_EQ(world().ComponentsOfType<audio>().size(), 0u) << "gone outside the mini-game";
}

// The shipped levels keep the contract; a copy with a piece missing is refused, naming it.
TEST(OverloadContract, ShippedLevelsPassAndEachMissingPieceIsNamed) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  const engine::SceneManager& scenes = game.engine().scenes();
  // Build indices 7 to 18, both included, make 12 levels.
  ASSERT_GE(overload::LastLevelIndex(scenes), 18) << "at least 12 levels from build index 7";
  for (int index = 7; index <= overload::LastLevelIndex(scenes); ++index) {
    EXPECT_EQ(overload::CheckLevelScene(scenes, index), std::nullopt);
  }
  using Edit = std::function<void(nlohmann::json&)>;
  // The first object (children included) for which `match` holds.
  auto find = [](nlohmann::json& scene, auto match) -> nlohmann::json& {
    // An explicit stack replaces recursion. Objects are taken from its back, so the last root and
    // its children are looked at first; if several objects match, the one returned need not be the
    // first in the file. The pointers stay valid because the search adds and removes nothing in
    // the document.
    std::vector<nlohmann::json*> open;
    for (auto& o : scene["objects"]) open.push_back(&o);
    while (!open.empty()) {
      nlohmann::json& o = *open.back();
      open.pop_back();
      if (match(o)) return o;
      if (o.contains("children")) {
        for (auto& child : o["children"]) open.push_back(&child);
      }
    }
    // An edit whose target has gone from the scene stops the test here instead of leaving the
    // scene unbroken.
    throw std::runtime_error("not in the scene");
  };
  // Objects without a name count as having an empty one, so they are passed over without an error.
  auto object = [&](nlohmann::json& scene, const std::string& name) -> nlohmann::json& {
    return find(scene, [&](const nlohmann::json& o) { return o.value("name", "") == name; });
  };
  // Returns the component itself, by reference, so that a case can overwrite one of its fields in
  // place.
  auto field = [&](nlohmann::json& scene, const std::string& type) -> nlohmann::json& {
    auto has = [&](const nlohmann::json& c) { return c.value("type", "") == type; };
    nlohmann::json& components = find(scene, [&](const nlohmann::json& o) {
      return o.contains("components") &&
             std::any_of(o["components"].begin(), o["components"].end(), has);
    })["components"];
    // No check for the end is needed: the search above accepts only an object that holds a
    // component of this type.
    return *std::find_if(components.begin(), components.end(), has);
  };
  // Each case breaks one thing in one shipped file and gives a text the fault must contain. The
  // edits hold references to the helpers above, so they can run only inside this test.
  const struct {
    const char* file;
    Edit edit;
    std::string expected;
  } cases[] = {
      {"overload_level01.json",
       [&](nlohmann::json& s) { object(s, "busstoppoint")["name"] = "stop"; },
       "no object named \"busstoppoint\""},
      {"overload_level01.json", [&](nlohmann::json& s) { object(s, "buses")["children"].erase(2); },
       "\"buses\" has 2 bus(es), needs 3"},
      {"overload_level01.json",
       [&](nlohmann::json& s) { object(s, "buses")["children"][1]["children"].erase(5); },
       "bus 2 \"Bus2\" has no child 5"},
      {"overload_level01.json",
       [&](nlohmann::json& s) { object(s, "characters")["children"] = nlohmann::json::array(); },
       "\"characters\" has no child 0"},
      // Lists read by index, and the drop level's way out.
      {"overload_level01.json",
       [&](nlohmann::json& s) { field(s, "Gamemanager")["busmat"] = nlohmann::json::array(); },
       "component Gamemanager, field \"busmat\": expected at least one bus paint, got none"},
      {"overload_level01.json",
       [&](nlohmann::json& s) { field(s, "Gamemanager")["nameseffect"] = nlohmann::json::array(); },
       "field \"nameseffect\": expected 4 rating effects (worst, good, excellent, insane), got "
       "none"},
      {"overload_level02.json",
       [&](nlohmann::json& s) { field(s, "movecar")["cars"] = nlohmann::json::array(); },
       "component movecar, field \"cars\": expected at least one car template, got none"},
      {"overload_level02.json", [&](nlohmann::json& s) { object(s, "exit")["tag"] = "Untagged"; },
       "no exit: no object tagged \"collider\""},
  };
  for (const auto& [file_name, edit, expected] : cases) {
    std::ifstream file(ContentDir() / "scenes" / file_name);
    // Parsed afresh for each case, so that no edit carries over into the next.
    nlohmann::json broken = nlohmann::json::parse(file);
    edit(broken);
    auto parsed = engine::ParseScene(broken.dump(), "broken.json", engine::Types());
    // The edited scene must still parse, so that the refusal comes from the contract and not from
    // the scene reader. The message is evaluated only on failure, when the variant does hold a
    // string.
    ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(parsed)) << std::get<std::string>(parsed);
    const auto fault = overload::CheckLevelContract(std::get<engine::SceneDef>(parsed));
    ASSERT_TRUE(fault.has_value()) << expected;
    // A search within the text, since the fault may say more than the part given in the case.
    EXPECT_NE(fault->find(expected), std::string::npos) << *fault;
  }
}

// A content folder like the shipped one whose level scene `file` lost a door of its second bus.
fs::path ContentWithBrokenLevel(const std::string& file) {
  // The file name is part of the folder name, so the two cases that use this do not share a
  // folder.
  const fs::path dir = fs::path(testing::TempDir()) / ("overload_broken_" + file);
  // Links left from an earlier run would make create_symlink throw. Only the links are removed,
  // not the content they point to.
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  // Everything except "scenes" is linked whole. That folder has to be a real one, because one file
  // in it is replaced.
  for (const auto& entry : fs::directory_iterator(ContentDir())) {
    if (entry.path().filename() != "scenes")
      fs::create_symlink(entry.path(), dir / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(ContentDir() / "scenes")) {
    // The broken level must not be linked: writing to it below would follow the link and change
    // the shipped scene.
    if (entry.path().filename() != file) {
      fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename());
    }
  }
  std::ifstream in(ContentDir() / "scenes" / file);
  nlohmann::json level = nlohmann::json::parse(in);
  for (auto& o : level["objects"]) {
    // Child index 1 is the second bus, which the error counts from one as "bus 2". Door indices
    // count from zero, so erasing index 5 leaves 0 to 4 and "no child 5".
    if (o["name"] == "buses") o["children"][1]["children"].erase(5);
  }
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // game reads it.
  std::ofstream(dir / "scenes" / file) << level.dump();
  return dir;
}

std::vector<std::string> ErrorLines() {
  std::vector<std::string> errors;
  for (const std::string& line : engine::log::Recent()) {
    // With a start position of 0, rfind matches only at the beginning of the line, so "[error]"
    // further inside a message is not counted.
    if (line.rfind("[error]", 0) == 0) errors.push_back(line);
  }
  return errors;
}

// A broken level is refused with one error and the first level opens instead; when the first
// level is the broken one, the player goes back to the menu rather than wait on the loader.
TEST(OverloadContract, TheLoaderRefusesABrokenLevelWithOneErrorAndOpensTheFirstLevelOrTheMenu) {
  // Stored index 9 is the third level (7 + 2), so refusing it leaves level 7 to fall back on. In
  // the second case level 7 is itself the broken one, and scene 1, the menu, is all that remains.
  const struct {
    const char* file;
    const char* level;
    int stored;
    int opens;
    const char* says;
  } cases[] = {
      {"overload_level03.json", "OverloadLevel3", 9, 7, "; opening the first level"},
      {"overload_level01.json", "OverloadLevel1", 7, 1,
       "; no level can be played, back to the menu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    engine::EngineConfig config = HeadlessGame::DefaultConfig();
    config.content_dir = ContentWithBrokenLevel(c.file);
    HeadlessGame game(config);
    ASSERT_FALSE(game.engine().Boot().has_value());
    game.Ok("pref-set Levels int " + std::to_string(c.stored));
    // Cleared after booting, so that only errors from the loader's attempt are counted.
    engine::log::ClearRecent();
    game.Ok("load levelloader");
    game.Ok("frames 3");
    EXPECT_EQ(game.engine().scenes().activeSceneIndex(), c.opens);
    const auto errors = ErrorLines();
    // Must stop the test on failure, because the checks below read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.level), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("bus 2 \"Bus2\" has no child 5"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
  }
}

// The modes menu's OVERLOAD button enters the mini-game through its loader.
class OverloadMenuEntry : public MenuScene {};

TEST_F(OverloadMenuEntry, TheModesMenuButtonOpensTheStoredLevel) {
  // 8 differs from the default of 7, so opening it proves that the button leads to the stored
  // level and not just to the first one.
  game_.Ok("pref-set Levels int 8");
  EnterModes();
  Press("UIManager.OverLoadPassenger");
  game_.Ok("frames 3");
  EXPECT_EQ(game_.engine().scenes().activeSceneIndex(), 8);
}

}  // namespace
