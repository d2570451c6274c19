// A damaged fun scene file is refused with the file, the object, the component and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "support/HeadlessGame.h"

namespace {

// A file that can't be opened gives an empty string here, so the tests below stop at their check
// that the searched text was found.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FunSceneFile, ADamagedLevelFieldNamesTheFileAndTheField) {
  // The loader is called here without booting a game, so the component types are registered by
  // hand first.
  RegisterGameTypes(engine::Types());
  std::string text = Slurp(ContentDir() / "scenes" / "fun.json");
  // Must match fun.json to the character, spaces included; a reformatted file stops at the
  // assertion below instead of loading an undamaged scene.
  const std::string good = "\"TotalText\": \"Canvas/CounterBar/TotalText\"";
  const size_t at = text.find(good);
  ASSERT_NE(at, std::string::npos);
  // A number in place of the path keeps the JSON well formed, so the loader has to object to the
  // field and not to the syntax.
  text.replace(at, good.size(), "\"TotalText\": 7");
  const auto damaged = std::filesystem::temp_directory_path() / "busgame_damaged_fun.json";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(damaged) << text;
  const auto result = engine::LoadSceneFile(damaged, engine::Types());
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  const std::string& fault = std::get<std::string>(result);
  EXPECT_NE(fault.find("busgame_damaged_fun.json"), std::string::npos) << fault;
  EXPECT_NE(fault.find("ShortLevels"), std::string::npos) << fault;
  EXPECT_NE(fault.find("TotalText"), std::string::npos) << fault;
  std::filesystem::remove(damaged);
}

// A level list that names no level for a button (CH 1 would start nothing) is reported with the
// file, the object and the field, and the player is back in the menu.
TEST(FunSceneFile, ALevelListWithoutItsLevelsSendsThePlayerBackToTheMenu) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "busgame_fun_without_levels";
  // A run that stopped at an assertion leaves its folder behind, and create_symlink throws on a
  // name that already exists.
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  // The copy is made of links, with a real "scenes" folder so that fun.json alone can be replaced
  // without touching the real content.
  for (const auto& entry : fs::directory_iterator(ContentDir())) {
    if (entry.path().filename() != "scenes")
      fs::create_symlink(entry.path(), dir / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(ContentDir() / "scenes")) {
    if (entry.path().filename() != "fun.json") {
      fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename());
    }
  }
  std::string text = Slurp(ContentDir() / "scenes" / "fun.json");
  const size_t at = text.find("\"Ch_Lvl\": [");
  ASSERT_NE(at, std::string::npos);
  // Ends the list at the first closing bracket, which holds as long as its entries contain no
  // arrays of their own.
  const size_t end = text.find(']', at);
  text.replace(at, end + 1 - at, "\"Ch_Lvl\": []");
  std::ofstream(dir / "scenes" / "fun.json") << text;

  engine::EngineConfig config = HeadlessGame::DefaultConfig();
  config.content_dir = dir;
  HeadlessGame game(config);
  ASSERT_FALSE(game.engine().Boot().has_value());
  // Drops what booting logged, so the count below covers the load alone.
  engine::log::ClearRecent();
  game.Ok("load Fun");
  game.Ok("frames 3");
  EXPECT_EQ(game.Ok("scene"), "ok 1 UI");
  int errors = 0;
  for (const std::string& line : engine::log::Recent()) {
    if (line.rfind("[error]", 0) != 0) continue;
    ++errors;
    EXPECT_NE(line.find("scenes/fun.json: object \""), std::string::npos) << line;
    EXPECT_NE(line.find("ShortLevels field \"Ch_Lvl\": expected 3 objects (levels 1 to 3), got 0"),
              std::string::npos)
        << line;
  }
  // Exactly one also proves that the checks in the loop ran.
  EXPECT_EQ(errors, 1);
  // Removes the links themselves; the content they point to stays.
  fs::remove_all(dir);
}

}  // namespace
