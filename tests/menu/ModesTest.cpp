// The modes menu, the level menu's locks and the sequence that leaves the menu for a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "MenuFixture.h"
#include "core/GameMode.h"
#include "menu/LevelManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"

namespace {

// Drives the mode and level buttons by command and checks what they leave behind: stored prefs,
// level locks and the scene asked for. Prefs outlast the reload in EnterModes, so the looped cases
// write the values they depend on before entering again. A game start is checked by its timing,
// with the waits set just short of the expected moment and just past it. BrokenCityScene stands
// apart from the shared fixture because it has to swap the content folder before the engine boots.
constexpr int kLevelButtons = 15;

class Modes : public MenuScene {
 protected:
  // Which level buttons are unlocked, as a string of 1 (open) and 0 (locked) in level order.
  std::string Unlocked() {
    std::string shown;
    for (int i = 1; i <= kLevelButtons; ++i) {
      const std::string path = "Canvas/LevelsMenu/Level" + std::to_string(i);
      const auto* button = Find(path)->GetComponent<engine::Button>();
      // Open needs both signs: the open marker shown and the lock hidden. Any other mix counts as
      // locked.
      const bool open = Active(path + "/Open") && !Active(path + "/Lock");
      // Checked on each reading, so a button that looks open but cannot be pressed, or the
      // reverse, fails whichever test asked.
      EXPECT_EQ(open, button->interactable) << path;
      shown += open ? '1' : '0';
    }
    return shown;
  }
  // The string Unlocked() should give: FirstOpen(4) is four 1s and then eleven 0s. The count must
  // lie between 0 and 15, as both lengths are cast to size_t.
  static std::string FirstOpen(int count) {
    return std::string(static_cast<size_t>(count), '1') +
           std::string(static_cast<size_t>(kLevelButtons - count), '0');
  }

  // The scene the start-game sequence asked for: loaded when its file exists, else refused.
  std::optional<int> RequestedScene() {
    const int active = game_.engine().scenes().activeSceneIndex();
    if (active != scenes::kMenu) return active;
    // Still in the menu, a negative lastSceneRequest means nothing was asked for yet; otherwise it
    // holds the index of a load that did not go through.
    if (!UIManager::instance || UIManager::instance->lastSceneRequest < 0) return std::nullopt;
    return UIManager::instance->lastSceneRequest;
  }
};

// The stored value is the index of the highest open level, so the buttons open are that plus one,
// at most 15: 3 opens 4, 14 opens 15, and 40 still opens 15.
struct Unlock {
  const char* button;
  const char* key;
  int stored;  // -1: never written
  int open;    // buttons unlocked
};

TEST_F(Modes, LevelMenuUnlocksUpToTheModesStoredLevel) {
  for (const Unlock& c : {Unlock{"ParkingButton", "UnlockLevelParking", 3, 4},
                          Unlock{"CareerModeButton", "UnlockLevelPickDrop", -1, 1},
                          Unlock{"CareerModeButton", "UnlockLevelPickDrop", 14, 15},
                          Unlock{"HighwayButton", "UnlockLevelHighway", 40, 15},
                          Unlock{"OffroadButton", "UnlockLevelOffroad", 7, 8}}) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.stored));
    // Clears what earlier rows stored, such as the 3 for parking. A row with -1 adds nothing
    // afterwards, so its key stays at this 0 and one level is open.
    for (const char* key : {"UnlockLevelParking", "UnlockLevelPickDrop", "UnlockLevelHighway",
                            "UnlockLevelOffroad"}) {
      game_.Ok(std::string("pref-set ") + key + " int 0");
    }
    if (c.stored >= 0)
      game_.Ok("pref-set " + std::string(c.key) + " int " + std::to_string(c.stored));
    EnterModes();
    PressMode(c.button);
    EXPECT_TRUE(Active("Canvas/LevelsMenu"));
    EXPECT_EQ(Unlocked(), FirstOpen(c.open));
  }
}

TEST_F(Modes, SwitchingModesShowsTheOtherModesLocks) {
  game_.Ok("pref-set UnlockLevelParking int 3");
  game_.Ok("pref-set UnlockLevelPickDrop int 1");
  EnterModes();
  PressMode("ParkingButton");
  EXPECT_EQ(Unlocked(), FirstOpen(4));
  // Back from the levels leads to the modes menu, not the city panel, which is why PressMode can
  // go through the city button again.
  Press("UIManager.LevelMenuBackButton");
  PressMode("CareerModeButton");
  EXPECT_EQ(Unlocked(), FirstOpen(2));
  EXPECT_EQ(Pref("SelectedMode"), "ok 1");
}

TEST_F(Modes, ALevelMenuOpenedForAModeWithoutLevelsKeepsTheLastLocks) {
  game_.Ok("pref-set UnlockLevelHighway int 5");
  EnterModes();
  LevelManager& levels = *LevelManager::instance;
  // Mode 6 is free drive, which has no levels. The pref is written and the panel opened directly,
  // since that mode's own button would start a game.
  game_.Ok("pref-set SelectedMode int 6");
  UIManager::instance->OpenLevels();
  EXPECT_EQ(Unlocked(), FirstOpen(0));  // no opening before: all locked
  // The city panel was not opened in this test, so the operation is called instead of pressed. It
  // loads the highway locks that the next opening should keep.
  game_.Ok("call UIManager.HighwayButton");
  game_.Ok("pref-set SelectedMode int 4");
  UIManager::instance->OpenLevels();
  EXPECT_EQ(levels.lastUnlockLvl, 5);
  EXPECT_EQ(Unlocked(), FirstOpen(6));
}

struct Start {
  const char* button;
  const char* arg;  // the level button's index, or empty for a mode that starts at once
  int mode;
  int level;  // -1: not written
  int scene;
};

TEST_F(Modes, StartingAGameStoresTheChoiceAndLoadsTheModesScene) {
  const Start cases[] = {
      {"CareerModeButton", "3", 1, 3, scenes::kCity},
      {"ParkingButton", "0", 2, 0, scenes::kCity},
      {"OffroadButton", "0", 3, 0, scenes::kOffroad},
      {"HighwayButton", "0", 5, 0, scenes::kCity},
      {"FreeDriveButton", "", 6, -1, scenes::kCity},
      {"OffroadFreeModeButton", "", 7, -1, scenes::kOffroad},
      {"FunModeButton", "", 8, -1, scenes::kFun},
  };
  for (const Start& c : cases) {
    SCOPED_TRACE(c.button);
    // Opens levels 0 to 5, so that the career row can press level button 3.
    game_.Ok("pref-set UnlockLevelPickDrop int 5");
    // A marker no row chooses: modes that start at once must leave this 9 as it is.
    game_.Ok("pref-set SelectedLevel int 9");
    EnterModes();
    if (*c.arg) {
      PressMode(c.button);
      game_.Ok("press UIManager.LevelMenuNextButton " + std::string(c.arg));
    } else {
      // No settling time, because this press already starts the countdown measured below.
      PressMode(c.button, 0);
    }
    EXPECT_EQ(Pref("SelectedMode"), "ok " + std::to_string(c.mode));
    EXPECT_EQ(Pref("SelectedLevel"), "ok " + std::to_string(c.level < 0 ? 9 : c.level));
    EXPECT_TRUE(Active("Canvas/LoadingScreen"));
    EXPECT_TRUE(Active("Canvas/LoadingScreen/AdLoadingText"));
    game_.PlayClosingAds(3.9);  // the interstitial at 2.5 s holds the game until closed
    EXPECT_EQ(RequestedScene(), std::nullopt) << "asked before its 4 seconds";
    // Brings the total to 4.1 s, just past the 4 s at which the scene is requested.
    game_.PlayClosingAds(0.2);
    EXPECT_EQ(RequestedScene(), c.scene);
  }
}

TEST_F(Modes, StartGameWaitsRunInRealTimeWhileTheGameIsPaused) {
  EnterModes();
  game_.Ok("press UIManager.FunModeButton");
  // Stopped right after the press, before any of the wait has passed, so the full 4 s must run on
  // unscaled time.
  game_.engine().clock().SetTimeScale(0);
  game_.PlayClosingAds(4.1);
  EXPECT_EQ(RequestedScene(), scenes::kFun);
}

TEST_F(Modes, MultiplayerSearchesForOpponentsThenStartsInTheCity) {
  EnterModes();
  PressMode("MultiplayerButton", 0);
  EXPECT_EQ(Pref("SelectedMode"), "ok 4");
  EXPECT_TRUE(Active("Canvas/SearchPlayersMenu"));
  game_.Ok("advance 2.9");
  EXPECT_FALSE(Active("Canvas/LoadingScreen/AdLoadingText")) << "the search takes 3 s";
  // The search ends at 3 s and the usual 4 s start follows, so the scene is due at 7 s; 2.9 + 4.2
  // reaches 7.1.
  game_.PlayClosingAds(4.2);
  EXPECT_EQ(RequestedScene(), scenes::kCity);
}

TEST_F(Modes, LockedLevelButtonsCannotBePressed) {
  game_.Ok("pref-set UnlockLevelPickDrop int 0");
  EnterModes();
  PressMode("CareerModeButton");
  // Level arguments count from 0, so 1 is the second button, locked while the stored level is 0.
  EXPECT_NE(game_.Run("press UIManager.LevelMenuNextButton 1").rfind("ok", 0), 0u);
  EXPECT_EQ(Pref("SelectedLevel"), "ok absent");
}

// A game whose scene cannot be loaded: the player is not left on the loading screen but put back
// on the screen the game was chosen on, and told so.
class BrokenCityScene : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() /
           ("busgame-broken-city-" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run has to go first, since a plain recursive copy reports an
    // error on files that already exist.
    fs::remove_all(dir_);
    fs::copy(ContentDir(), dir_, fs::copy_options::recursive);
    // Valid JSON with an unknown component type, so the file is found and read but the scene is
    // refused. The temporary stream closes at the end of the statement, before the engine boots.
    std::ofstream(dir_ / "scenes/city.json") << R"({"objects": [{"name": "X", "components": [)"
                                             << R"({"type": "NoSuchBehaviour"}]}]})";
    engine::EngineConfig config = HeadlessGame::DefaultConfig();
    config.content_dir = dir_;
    game_ = std::make_unique<HeadlessGame>(config);
    // Boot returns a value only on failure. A fatal failure here skips the test body, but TearDown
    // still runs.
    ASSERT_FALSE(game_->engine().Boot().has_value());
  }
  void TearDown() override {
    // The game is destroyed before its content folder is deleted from under it.
    game_.reset();
    std::filesystem::remove_all(dir_);
  }
  bool Active(const std::string& path) {
    // An object that does not exist reads as inactive, the same as a hidden one.
    engine::GameObject* object = game_->engine().world().FindByPath(path);
    return object && object->activeInHierarchy();
  }
  void Press(const std::string& button, double settle = 0.4) {
    game_->Ok("press " + button);
    game_->PlayClosingAds(settle);
  }
  void CloseAd() {
    if (game_->Ok("ads state").rfind("ok none", 0) != 0) game_->Ok("ads finish");
  }

  std::filesystem::path dir_;
  std::unique_ptr<HeadlessGame> game_;
};

struct FailedStart {
  const char* mode;    // UIManager operation on the city-modes panel
  const char* level;   // level button argument, "" for none
  double wait;         // seconds from the last press to the load
  const char* backOn;  // the button that answers afterwards
};

TEST_F(BrokenCityScene, AFailedLoadReturnsToTheMenuAndSaysSo) {
  game_->Ok("pref-set FirstLaunch int 0");
  for (const FailedStart& c :
       {FailedStart{"CareerModeButton", "0", 4.1, "UIManager.LevelMenuNextButton 0"},
        FailedStart{"FreeDriveButton", "", 4.1, "UIManager.CityModesButton"},
        FailedStart{"MultiplayerButton", "", 7.1, "UIManager.CityModesButton"}}) {
    SCOPED_TRACE(c.mode);
    CloseAd();
    // Loading the menu afresh drops whatever the last press of the previous row set going, such as
    // another start of level 0.
    game_->Ok("load UI");
    game_->Ok("advance 0.4");
    Press("UIManager.CloseUnlockEverythingMenu");
    Press("UIManager.GarageButton");
    Press("UIManager.SelectModesButton", 4.5);
    CloseAd();
    Press("UIManager.CityModesButton", 4.1);
    // For the rows without a level this press starts the game, so its 0.4 s of settling comes on
    // top of the row's wait.
    Press(std::string("UIManager.") + c.mode);
    if (*c.level) Press(std::string("UIManager.LevelMenuNextButton ") + c.level, 0);
    game_->PlayClosingAds(c.wait);
    game_->Ok("expect scene == 1 UI");
    EXPECT_NE(game_->Ok("log").find("scene 2 \"City\" refused"), std::string::npos);
    EXPECT_FALSE(Active("Canvas/LoadingScreen"));
    game_->Ok("advance 0.4");
    ASSERT_TRUE(Active("Canvas/LoadFailed"));
    Press("Animator.Play Menu Off");  // the message's OK
    // The press must be accepted, which shows that the right panel is back: the levels for career,
    // the modes menu for the other two.
    Press(c.backOn, 0);
  }
}

}  // namespace
