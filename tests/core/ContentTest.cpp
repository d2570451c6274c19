#include <gtest/gtest.h>

#include "GameTypes.h"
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

}  // namespace
