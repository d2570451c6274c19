#include <gtest/gtest.h>

#include <algorithm>

#include "GameTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "support/HeadlessGame.h"

namespace {

// Every scene file shipped under content/ loads and validates against the game's types.
TEST(ContentTest, EverySceneFileValidates) {
  RegisterGameTypes(engine::Types());
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ContentDir() / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    auto result = engine::LoadSceneFile(entry.path(), engine::Types());
    EXPECT_TRUE(std::holds_alternative<engine::SceneDef>(result)) << std::get<std::string>(result);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// Scenes not built yet are refused with a clear message; the game plays on.
TEST(ContentTest, SceneTableEntriesWithoutAFileAreRefusedClearly) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  for (const auto& entry : game.engine().scenes().table()) {
    if (std::filesystem::exists(ContentDir() / entry.file)) continue;
    const std::string reply = game.Run("load " + std::to_string(entry.index));
    EXPECT_EQ(reply.rfind("error: scene " + std::to_string(entry.index), 0), 0u) << reply;
    EXPECT_NE(reply.find("cannot be read"), std::string::npos) << reply;
  }
  EXPECT_EQ(game.Run("scene"), "ok 0 Splash");
}

// A content file that cannot be read (here a folder in its place) gives one error naming the file
// and the reason; the game starts and plays on where it can.
TEST(ContentTest, AFileThatCannotBeReadIsReportedAndTheGameGoesOn) {
  namespace fs = std::filesystem;
  const fs::path copy =
      fs::temp_directory_path() /
      ("busgame-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  for (const std::string file : {"scenes.json", "ads/ads.json", "ads/remote.json",
                                 "input/bindings.json", "scenes/menu.json"}) {
    SCOPED_TRACE(file);
    fs::remove_all(copy);
    fs::copy(ContentDir(), copy, fs::copy_options::recursive);
    fs::remove(copy / file);
    fs::create_directory(copy / file);
    engine::log::ClearRecent();
    {
      engine::EngineConfig config = HeadlessGame::DefaultConfig();
      config.content_dir = copy;
      HeadlessGame game(config);
      game.engine().Boot();
      game.Run("advance 6");
      game.Run("load 1");
    }
    const std::string expected = (copy / file).string() + ": cannot be read (it is a folder";
    const std::vector<std::string> lines = engine::log::Recent();
    EXPECT_TRUE(std::any_of(
        lines.begin(), lines.end(),
        [&](const std::string& line) { return line.find(expected) != std::string::npos; }))
        << "no log line has: " << expected;
  }
  fs::remove_all(copy);
}

}  // namespace
