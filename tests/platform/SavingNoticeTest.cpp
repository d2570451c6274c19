/*
 * Runs a whole engine on a temporary content folder with a SQLite preference file, and checks what
 * the console and the on-screen banner report when that file cannot be written. The fixture writes
 * the scene files first and leaves the boot to Start, so a test can prepare the store or the disk
 * before the engine opens it. From then on console commands change and read values, and whole
 * frames drive the banner and the retries. A second store object on the same path shows what
 * reached the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Engine.h"
#include "platform/app/SavingNotice.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "support/FailingDisk.h"

namespace {

namespace fs = std::filesystem;

// A game on a store file, with one empty scene, on a disk that can be made to refuse writes.
class SavingNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterUiTypes(engine::Types());
    dir = fs::temp_directory_path() /
          ("busgame-saving-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An aborted run with the same seed and test name may have left a prefs file behind, and its
    // coins would leak into this test.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes.json")
        << R"({"scenes": [{"index": 0, "name": "Empty", "file": "scenes/empty.json"}]})";
    std::ofstream(dir / "scenes/empty.json") << R"({"objects": []})";
  }
  void TearDown() override {
    // The engine goes first because its preference file lies in the folder removed next.
    game.reset();
    fs::remove_all(dir);
  }
  void Start() {
    engine::EngineConfig config;
    config.content_dir = dir;
    config.prefs_file = store();
    config.device = engine::DeviceOverrides{2048, "Test", true, false};
    game = std::make_unique<engine::Engine>(config);
    ASSERT_FALSE(game->Boot().has_value());
  }
  fs::path store() const { return dir / "prefs.sqlite"; }
  std::string Run(const std::string& line) { return game->console().Execute(line)->Format(); }
  bool BannerShown() { return Run("get object:Saving Notice") == "ok active"; }
  // Turns seconds into frames at 60 per second, plus one so the count ends past the moment: 2 s
  // gives 121 frames.
  int Seconds(double seconds) { return static_cast<int>(seconds * 60) + 1; }

  fs::path dir;
  engine::FailingDisk disk;
  std::unique_ptr<engine::Engine> game;
};

TEST_F(SavingNoticeTest, FullDiskKeepsTheValueAnswersAnErrorTellsThePlayerOnceAndSavesLater) {
  Start();
  ASSERT_EQ(Run("pref-set Coins int 77"), "ok");
  disk.SetFailing(true);

  const std::string reply = Run("pref-set Coins int 5000");
  EXPECT_EQ(reply.rfind("error: pref-set: Coins is kept for this run but not saved", 0), 0u)
      << reply;
  EXPECT_NE(reply.find(store().string()), std::string::npos) << reply;
  EXPECT_EQ(Run("pref Coins"), "ok 5000");

  game->RunFrames(1);
  EXPECT_TRUE(BannerShown());
  EXPECT_NE(game->saving_notice().told().find("cannot be saved"), std::string::npos);
  game->RunFrames(Seconds(engine::SavingNotice::kShownSeconds));
  EXPECT_FALSE(BannerShown());

  disk.SetFailing(false);
  // No new pref-set is issued here, so the 5000 can reach the file only through the retry made
  // while frames run.
  game->RunFrames(Seconds(engine::SavingNotice::kRetryEverySeconds));
  EXPECT_FALSE(game->prefs().SavingProblem());
  EXPECT_EQ(engine::SqlitePreferenceStore(store()).GetInt("Coins", 0), 5000);

  // A later failure in the same run is logged and kept, but the player was already told.
  disk.SetFailing(true);
  EXPECT_EQ(Run("pref-set Coins int 6000").rfind("error:", 0), 0u);
  game->RunFrames(2);
  EXPECT_FALSE(BannerShown());
  disk.SetFailing(false);
}

TEST_F(SavingNoticeTest, ReadOnlyStoreStartsOnItsCoinsAndSaysSavingIsOff) {
  { engine::SqlitePreferenceStore(store()).SetInt("Coins", 77); }
  // The 77 is written while the disk still takes writes, so the engine has a value to read at
  // boot.
  disk.SetReadOnly(true);
  Start();
  EXPECT_EQ(Run("pref Coins"), "ok 77");
  game->RunFrames(1);
  EXPECT_TRUE(BannerShown());
  EXPECT_NE(game->saving_notice().told().find("saving is off"), std::string::npos);
  EXPECT_NE(game->saving_notice().told().find(store().string()), std::string::npos);
  EXPECT_EQ(Run("pref-set Coins int 1077").rfind("error:", 0), 0u);

  disk.SetReadOnly(false);
  game->RunFrames(Seconds(engine::SavingNotice::kRetryEverySeconds));
  EXPECT_FALSE(game->prefs().SavingProblem());
  EXPECT_EQ(engine::SqlitePreferenceStore(store()).GetInt("Coins", 0), 1077);
}

TEST_F(SavingNoticeTest, NoStoreAtAllPlaysInMemoryAndSaysSo) {
  fs::create_directories(store());  // a folder where the file should be
  Start();
  EXPECT_EQ(Run("pref-set Coins int 5").rfind("error: pref-set: Coins is kept for this run", 0),
            0u);
  EXPECT_EQ(Run("pref Coins"), "ok 5");
  game->RunFrames(1);
  EXPECT_TRUE(BannerShown());
  EXPECT_NE(game->saving_notice().told().find(store().string()), std::string::npos);
}

}  // namespace
