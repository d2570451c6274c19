// How an offroad level ends and what it pays, through the real scene: the win's unlock, coins
// and event; the drop-off's cash panel; the pick-up's camera view; next level or the menu; each
// ending played once per level.
#include <glm/geometric.hpp>

#include "driving/CutSceneBus.h"
#include "driving/DrivingScene.h"
#include "offroad/DropCollider.h"
#include "offroad/OffroadCinematics.h"
#include "offroad/OffroadFixture.h"
#include "offroad/PickUpCollider.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneManager.h"

// The unlock count rises only when the level played equals it: 0 with 0 gives 1 and 4 with 4 gives
// 5, while level 2 with 5 unlocked stays at 5. The pay is 1000 for each level number counted from
// one, so level 2 adds 3000 to the 200 coins loaded.
TEST_F(OffroadScene, LevelCompleteRaisesTheUnlockOnlyForTheNewestLevelAndPaysByLevel) {
  struct Case {
    int level, unlocked, unlock_after, coins_added;
  };
  for (const Case c : {Case{0, 0, 1, 1000}, Case{2, 5, 5, 3000}, Case{4, 4, 5, 5000}}) {
    SCOPED_TRACE(fmt::format("level {} unlocked {}", c.level, c.unlocked));
    LoadLevel(c.level, 200, c.unlocked);
    game_.Ok("call OffRoadManager.LevelComplete");
    game_.Ok("frames 2");
    EXPECT_EQ(Pref("UnlockLevelOffroad"), c.unlock_after);
    EXPECT_EQ(Pref("SelectedLevel"), c.level + 1);
    EXPECT_EQ(Coins(), 200 + c.coins_added);
    EXPECT_TRUE(Shown(manager().completePanel));
    EXPECT_FALSE(Shown(manager().blackOverlay));
    game_.Ok("call OffRoadManager.LevelComplete");  // won once per visit
    EXPECT_EQ(Coins(), 200 + c.coins_added);
    EXPECT_EQ(Pref("SelectedLevel"), c.level + 1);
    const std::string events = game_.Ok("events");
    EXPECT_NE(events.find(fmt::format("offroad_lvlnum{}", c.level + 1)), std::string::npos)
        << events;
  }
}

TEST_F(OffroadScene, PickUpParksTheBusBoardsThePassengersAndWinsOnceAfterNineSeconds) {
  LoadLevel(0, 0, 0);
  StartDriving();
  TouchAt(Goal(0));
  EXPECT_FALSE(Bus()->canControl);
  game_.Ok("advance 1.6");
  EXPECT_FALSE(Bus()->engineRunning);
  EXPECT_FLOAT_EQ(Body()->drag, cut_scene::kParkedDrag) << "held as the city's cut scenes hold it";
  const glm::vec3 park = Find(Goal(0))->child(0)->transform().position();
  const glm::vec3 at = manager().SpawnedBus()->transform().position();
  EXPECT_NEAR(glm::distance(glm::vec2(at.x, at.z), glm::vec2(park.x, park.z)), 0.0f, 0.05f);
  EXPECT_TRUE(Active(Goal(0) + "/Cut Scene Camera"));
  EXPECT_TRUE(Active(Goal(0) + "/Cut Scene Camera/View 1")) << "level 0 shows view 1";
  EXPECT_FALSE(Active(Goal(0) + "/Cut Scene Camera/View 0"));
  game_.Ok("advance 1");
  EXPECT_TRUE(Find("Levels/Level 0/Play/Bus Stop/Passengers/Passenger 1")
                  ->GetComponent<engine::Animator>()
                  ->currentState() == "walk");
  game_.Ok("advance 6.5");
  EXPECT_TRUE(Shown(manager().completePanel));
  EXPECT_EQ(Coins(), 1000);
  // The panel's labels count up to the level's pay as it shows (level 0, not the next one),
  // once the player is back from the win's interstitial.
  game_.PlayClosingAds(1.6);
  EXPECT_EQ(TextOf(manager().levelCashText), "500");
  EXPECT_EQ(TextOf(manager().earnedCashText), "500");
  EXPECT_EQ(TextOf(manager().totalCashText), "1000");
  // Driving into the trigger again neither completes nor pays a second time.
  TouchAt(Goal(0));
  game_.Ok("advance 10");
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Pref("SelectedLevel"), 1);
  EXPECT_EQ(Pref("UnlockLevelOffroad"), 1);
}

// The pick-up asks the scene through the seam after each wait: a scene withdrawn between two
// steps ends it there, with nothing paid or won.
TEST_F(OffroadScene, PickUpWhoseSceneWentEndsQuietly) {
  LoadLevel(0, 0, 0);
  StartDriving();
  TouchAt(Goal(0));
  game_.Ok("advance 1.6");
  WithdrawDrivingScene(DrivingScene::Slot::Offroad, &manager().Seam());
  game_.Ok("advance 10");
  EXPECT_FALSE(Shown(manager().completePanel));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Pref("SelectedLevel"), 0);
}

TEST_F(OffroadScene, DropOffOnLevelTwoPaysTwiceWhatThePanelTotals) {
  LoadLevel(2, 0, 2);
  StartDriving();
  TouchAt(Goal(2));
  game_.Ok("advance 4.9");
  EXPECT_EQ(Coins(), 0) << "nothing is paid before the passengers are off";
  game_.Ok("advance 0.3");
  EXPECT_EQ(Coins(), 6000);
  game_.PlayClosingAds(1.6);  // the labels count up as the panel shows
  EXPECT_EQ(TextOf(manager().levelCashText), "1500");
  EXPECT_EQ(TextOf(manager().earnedCashText), "1500");
  EXPECT_EQ(TextOf(manager().totalCashText), "3000");
  EXPECT_TRUE(Shown(manager().completePanel));
  EXPECT_EQ(Pref("UnlockLevelOffroad"), 3);
  TouchAt(Goal(2));
  game_.Ok("advance 8");
  EXPECT_EQ(Coins(), 6000) << "a second entry pays nothing";
}

TEST(OffroadCameraView, ChildOneChildZeroOrNeitherByLevel) {
  engine::World world{engine::Services{}};
  engine::GameObject& setup = world.CreateObject("Cut Scene Camera");
  engine::GameObject& view0 = world.CreateObject("View 0", &setup);
  engine::GameObject& view1 = world.CreateObject("View 1", &setup);
  // The range runs one past each end of the levels 0 to 14, where both views must be off. Inside
  // it the remainder by 3 decides: level 3 shows view 1, level 4 shows view 0 and level 5 shows
  // neither.
  for (int level = -1; level <= 15; ++level) {
    SCOPED_TRACE(level);
    // Both views are switched on before each call, so a view found off was hidden by this call and
    // not by the one before.
    view0.SetActive(true);
    view1.SetActive(true);
    offroad::ChooseCameraView(setup, level);
    const bool authored = level >= 0 && level <= 14;
    EXPECT_EQ(view1.activeSelf(), authored && level % 3 == 0);
    EXPECT_EQ(view0.activeSelf(), authored && level % 3 == 1);
  }
}

TEST_F(OffroadScene, NextAfterTheLastLevelWithANextGoesToTheMenu) {
  for (const auto& [level, scene] : {std::pair{12, std::string("Offroad")}, {13, "UI"}}) {
    SCOPED_TRACE(level);
    LoadLevel(level, 0, level);
    game_.Ok("call OffRoadManager.LevelComplete");
    game_.Run("ads finish");  // the win's interstitial, watched to its end
    game_.Ok("press OffRoadManager.Next");
    game_.PlayClosingAds(3.9);  // with the interstitial on the way
    EXPECT_EQ(game_.Ok("scene"), "ok 3 Offroad");
    game_.PlayClosingAds(0.3);
    EXPECT_EQ(game_.Ok("scene").substr(5), scene);
    if (scene == "Offroad") {
      ASSERT_NE(OffRoadManager::instance, nullptr);
      EXPECT_EQ(manager().currentLevel, 13);
    }
  }
}
