// A Career level played through as a player does: the story line, the engine, the first stop,
// the gas station, the destination and the win menu, with the bot at the wheel.
#include <gtest/gtest.h>

#include <string>

#include "CityFixture.h"
#include "core/GameMode.h"

namespace {

constexpr int kCareer = static_cast<int>(GameMode::Career);
const std::string kLevel0 = "PickDropLevels/Level 0";

class CareerFlow : public CityScene {};

TEST_F(CareerFlow, OpeningShowsTheLevelsStoryLineThenTheStartEngineButton) {
  Load(kCareer, 3);
  EXPECT_TRUE(Active("PickDropLevels/Level 3"));
  EXPECT_FALSE(Active(kLevel0));
  EXPECT_EQ(TextOf(manager().storyText), manager().storyTextsList.at(3));
  EXPECT_TRUE(Shown(manager().blackOverlay));
  EXPECT_FALSE(Shown(manager().topUI));
  EXPECT_FALSE(Bus()->engineRunning);
  game_.Ok("advance 3.9");
  EXPECT_FALSE(Shown(manager().startEngineButton));
  game_.Ok("advance 0.2");
  EXPECT_TRUE(Shown(manager().startEngineButton));
  game_.Ok("press GameplayManager.StartEngine");
  game_.Ok("advance 1.4");
  EXPECT_FALSE(Shown(manager().topUI)) << "the HUD comes 1.5 s after the engine";
  game_.Ok("advance 0.2");
  EXPECT_TRUE(Shown(manager().topUI));
  EXPECT_TRUE(Bus()->engineRunning);
  // The spawned bus stands at the level's spawn point.
  const glm::vec3 spawn = Find("PickDropLevels/Level 3/Spawn Point")->transform().position();
  const glm::vec3 at = Bus()->transform().position();
  EXPECT_LT(glm::length(glm::vec2(at.x - spawn.x, at.z - spawn.z)), 0.5f);
}

TEST_F(CareerFlow, LevelZeroFromStartToTheWinMenu) {
  Load(kCareer, 0, 250);
  StartDriving();
  DriveTo(kLevel0 + "/Board Passengers Trigger");
  // The first stop: the bus is released behind the black overlay after 9.5 s and the HUD comes
  // back at 11 s, with the gas station on the way.
  const double entered = Now();
  engine::GameObject* waiting = Find(kLevel0 + "/Bus Stop 1/Passengers");
  ASSERT_NE(waiting, nullptr);
  ASSERT_GT(waiting->childCount(), 0u);
  game_.Ok("advance 9.4");
  EXPECT_FALSE(Bus()->canControl);
  EXPECT_EQ(waiting->childCount(), 0u) << "every passenger walked in at the door";
  game_.Ok("advance 0.2");
  EXPECT_TRUE(Bus()->canControl);
  game_.Ok("advance 1.3");
  EXPECT_FALSE(Shown(manager().topUI));
  AwaitHud(0.5);
  EXPECT_NEAR(Now() - entered, 11.0, 0.15);
  EXPECT_EQ(Pref("SecondStop"), "ok 1");
  EXPECT_TRUE(Active(kLevel0 + "/Gas Station Stop"));
  ASSERT_TRUE(Active(kLevel0 + "/Board Passengers Trigger 2"));
  EXPECT_FALSE(Active(kLevel0 + "/Board Passengers Trigger"));
  EXPECT_FALSE(Active(kLevel0 + "/Finish"));

  DriveTo(kLevel0 + "/Board Passengers Trigger 2");
  const double at_station = Now();
  game_.Ok("advance 11.3");
  EXPECT_FALSE(Shown(manager().topUI));
  AwaitHud(0.5);
  EXPECT_NEAR(Now() - at_station, 11.5, 0.15);
  EXPECT_EQ(Pref("SecondStop"), "ok 0");
  ASSERT_TRUE(Active(kLevel0 + "/Finish"));
  EXPECT_TRUE(Active(kLevel0 + "/Bus Stop 2"));

  DriveTo(kLevel0 + "/Finish");
  ASSERT_EQ(Pref("Coins"), "ok 250") << "level 0 has no coins on the road";
  EXPECT_EQ(Pref("Level0FinishedPickDrop"), "ok 1");
  EXPECT_EQ(Pref("UnlockLevelPickDrop"), "ok 1");
  game_.Ok("advance 5.1");
  EXPECT_TRUE(Shown(manager().winMenu));
  EXPECT_TRUE(Shown(manager().nextLevelButton));
  EXPECT_EQ(Pref("Coins"), "ok 1250");
  EXPECT_EQ(TextOf(manager().levelCashText), "500");
  EXPECT_EQ(TextOf(manager().earnedCashText), "500");
  EXPECT_EQ(TextOf(manager().totalCashText), "1000");
  const std::string events = game_.Ok("events");
  EXPECT_NE(events.find("city_lvlnum0"), std::string::npos) << events;
  EXPECT_FALSE(Bus()->engineRunning);
}

TEST_F(CareerFlow, TheLastLevelPaysFifteenThousandAndOffersNoNextLevel) {
  // The button sits in the hidden win menu: what counts is whether it is left on.
  Load(kCareer, 13);
  EXPECT_TRUE(world().Resolve(manager().nextLevelButton)->activeSelf());
  Load(kCareer, 14);
  EXPECT_FALSE(world().Resolve(manager().nextLevelButton)->activeSelf());
  game_.Ok("pref-set UnlockLevelPickDrop int 14");
  // Straight to the finish of the last level: the payment is the level's, not the route's.
  game_.Ok("call GameplayManager.StartEngine");
  engine::GameObject* finish = Find("PickDropLevels/Level 14/Finish");
  ASSERT_NE(finish, nullptr);
  finish->SetActive(true);
  game_.Ok("advance 4.5");
  DriveTo("PickDropLevels/Level 14/Finish", 400);
  const int road_coins = std::stoi(Pref("Coins").substr(3));  // picked up on the way
  game_.Ok("advance 5.1");
  EXPECT_TRUE(Shown(manager().winMenu));
  EXPECT_EQ(Pref("Coins"), "ok " + std::to_string(road_coins + 15000));
  EXPECT_EQ(TextOf(manager().totalCashText), "15000");
  EXPECT_EQ(Pref("UnlockLevelPickDrop"), "ok 14");
}

TEST_F(CareerFlow, NextLevelRaisesTheLevelAndReloadsTheCityAfterSixSecondsOfRealTime) {
  Load(kCareer, 2);
  game_.Ok("call GameplayManager.NextLevelButton");
  EXPECT_EQ(Pref("SelectedLevel"), "ok 3");
  game_.engine().clock().SetTimeScale(0);  // real time: a paused game still leaves
  game_.PlayClosingAds(5.9);               // with the interstitial on the way
  EXPECT_EQ(manager().lastSceneRequest, -1);
  game_.PlayClosingAds(0.2);
  game_.Ok("frames 2");
  ASSERT_NE(GameplayManager::instance, nullptr);
  EXPECT_EQ(manager().currentLevel, 3);
  EXPECT_TRUE(Active("PickDropLevels/Level 3"));
}

}  // namespace
