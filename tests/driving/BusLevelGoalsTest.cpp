/*
 * Checks what the bus sets off on its way through a level: checkpoints, coins, traffic hits, speed
 * zones and the drawn route. Most tests make a tagged object and pass it to OnTriggerEnter by
 * hand, which leaves physics timing out of the result; one checkpoint test goes through the
 * physics world instead. Outcomes are read from the stored preferences, from which objects are
 * shown and from their transforms. Timed effects are checked shortly before and shortly after the
 * moment they should end.
 */
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "BusFixture.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "driving/Checkpoints.h"
#include "driving/StandInScene.h"
#include "driving/drawPath.h"
#include "platform/render/LineRenderer.h"

namespace {

class BusLevelGoals : public BusFixture {
 protected:
  engine::GameObject& Checkpoint(const glm::vec3& position, float yaw_degrees) {
    engine::GameObject& checkpoint = Thing("Checkpoint 1", "Untagged", position);
    checkpoint.transform().SetLocalEulerAngles({0, yaw_degrees, 0});
    checkpoint.AddComponent<Checkpoints>();
    return checkpoint;
  }
  // Read from the preference store, where the collector's pay ends up, so the tests check the
  // saved balance.
  int Coins() { return prefs::Read(prefs(), prefs::Coins); }
  void SetMode(GameMode mode) {
    prefs::Write(prefs(), prefs::SelectedMode, static_cast<int>(mode));
  }
  CoinCollecting& Collector() { return *bus->GetComponent<CoinCollecting>(); }
  Player& PlayerOf() { return *bus->GetComponent<Player>(); }
};

TEST_F(BusLevelGoals, CheckpointMovesTheResetPointToItselfAndGoes) {
  engine::GameObject& checkpoint = Checkpoint({10, 0, 50}, 90);
  checkpoint.GetComponent<Checkpoints>()->OnTriggerEnter(*bus);
  EXPECT_EQ(resetPoint->transform().position(), glm::vec3(10, 0, 50));
  const glm::quat turned = checkpoint.transform().rotation();
  // For unit quaternions the dot product is 1 only when both are the same, so this compares the
  // whole turn without demanding exact floats.
  EXPECT_NEAR(glm::dot(resetPoint->transform().rotation(), turned), 1.0f, 1e-5f);
  EXPECT_FALSE(Shown(checkpoint));
}

TEST_F(BusLevelGoals, CheckpointIgnoresAnythingButThePlayer) {
  engine::GameObject& checkpoint = Checkpoint({10, 0, 50}, 90);
  for (const char* tag : {"Traffic", "Opponent", "Untagged"}) {
    engine::GameObject& other = Thing(std::string("Other ") + tag, tag);
    checkpoint.GetComponent<Checkpoints>()->OnTriggerEnter(other);
  }
  // The checkpoint stands well away from the origin, so a wrongly accepted tag would show as a
  // moved reset point.
  EXPECT_EQ(resetPoint->transform().position(), glm::vec3(0));
  EXPECT_TRUE(Shown(checkpoint));
}

// Through the physics world: a checkpoint trigger around the bus fires once, and the bus
// standing on in it moves nothing again.
TEST_F(BusLevelGoals, CheckpointTriggerAroundTheBusFiresOnce) {
  // Lets the bus settle on its wheels first. The trigger then appears around it: 3 high and
  // centred at 1.5, it spans heights 0 to 3, and its one metre of depth lies inside the bus's 12
  // metre length.
  Seconds(0.3);
  engine::GameObject& checkpoint = Slab("Checkpoint 1", {0, 1.5f, 0}, {6, 3, 1}, true);
  checkpoint.AddComponent<Checkpoints>();
  Seconds(0.1);
  EXPECT_EQ(resetPoint->transform().position(), glm::vec3(0, 1.5f, 0));
  EXPECT_FALSE(Shown(checkpoint));
  // A marker position away from the checkpoint: a second firing during the next half second would
  // pull the reset point back to (0, 1.5, 0).
  resetPoint->transform().SetLocalPosition({1, 2, 3});
  Seconds(0.5);
  EXPECT_EQ(resetPoint->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(BusLevelGoals, CoinPaysFiveAndBurstsConfettiAtItForThreeSeconds) {
  // A balance above zero shows that the five are added to what the player has.
  prefs::Write(prefs(), prefs::Coins, 100);
  engine::GameObject& coin = Thing("Coin 1", "coin", {5, 1, 20});
  Collector().OnTriggerEnter(coin);
  EXPECT_EQ(Coins(), 105);
  EXPECT_FALSE(Shown(coin));
  EXPECT_TRUE(Shown(*confetti));
  EXPECT_EQ(confetti->transform().position(), glm::vec3(5, 1, 20));
  // Checks at 2.9 s and then 3.1 s, either side of the three seconds, so a frame of difference in
  // the timer's start does not matter.
  Seconds(2.9);
  EXPECT_TRUE(Shown(*confetti));
  Seconds(0.2);
  EXPECT_FALSE(Shown(*confetti));
}

TEST_F(BusLevelGoals, EachCoinMovesTheConfettiAndRestartsItsTimer) {
  engine::GameObject& first = Thing("Coin 1", "coin", {5, 1, 20});
  engine::GameObject& second = Thing("Coin 2", "coin", {-5, 1, 40});
  Collector().OnTriggerEnter(first);
  Seconds(2.0);
  Collector().OnTriggerEnter(second);
  EXPECT_EQ(confetti->transform().position(), glm::vec3(-5, 1, 40));
  // Now 4.9 s after the first coin, past the 3.0 s at which its timer would have hidden the
  // confetti. Still being shown proves the second coin replaced that timer.
  Seconds(2.9);
  EXPECT_TRUE(Shown(*confetti));
  Seconds(0.2);
  EXPECT_FALSE(Shown(*confetti));
  EXPECT_EQ(Coins(), 10);
}

TEST_F(BusLevelGoals, OnlyCoinTriggersPay) {
  engine::GameObject& cone = Thing("Cone", "Obstacle", {5, 1, 20});
  Collector().OnTriggerEnter(cone);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Shown(cone));
  EXPECT_FALSE(Shown(*confetti));
}

TEST_F(BusLevelGoals, TrafficHitExplodesWithThePrizeForOneSecond) {
  engine::GameObject& car = Thing("Car", "Traffic", {0, 0, 30});
  PlayerOf().OnTriggerEnter(car);
  EXPECT_FALSE(Shown(car));
  EXPECT_TRUE(Shown(*explosion));
  EXPECT_TRUE(Shown(*prize));
  // Two timers run from the hit. The checks at 0.95 s and 1.05 s enclose the prize's end at one
  // second; those at 2.95 s and 3.05 s enclose the explosion's at three.
  Seconds(0.95);
  EXPECT_TRUE(Shown(*prize));
  Seconds(0.1);
  EXPECT_FALSE(Shown(*prize));
  EXPECT_TRUE(Shown(*explosion));
  Seconds(1.9);
  EXPECT_TRUE(Shown(*explosion));
  Seconds(0.1);
  EXPECT_FALSE(Shown(*explosion));
}

// A zone's tag met in a given mode, with the top speed and torque expected afterwards. Where the
// zone must do nothing, these are the test's starting values, 120 and 300.
struct SpeedZoneCase {
  const char* name;
  GameMode mode;
  const char* tag;
  float maxspeed, torque;
};

class BusSpeedZones : public BusLevelGoals, public testing::WithParamInterface<SpeedZoneCase> {};

TEST_P(BusSpeedZones, RetuneTheEngineOnlyOffroad) {
  const SpeedZoneCase& c = GetParam();
  SetMode(c.mode);
  // The offroad scene's controller is the one with speed zones; a stand-in takes its slot.
  StandInScene& offroad = world().CreateObject("Offroad controller").AddComponent<StandInScene>();
  PublishDrivingScene(DrivingScene::Slot::Offroad, &offroad.Seam());
  vehicle->maxspeed = 120;  // neither tune, so a missed change shows
  vehicle->maxEngineTorque = 300;
  engine::GameObject& zone = Thing("Zone", c.tag);
  PlayerOf().OnTriggerEnter(zone);
  EXPECT_EQ(vehicle->maxspeed, c.maxspeed);
  EXPECT_EQ(vehicle->maxEngineTorque, c.torque);
  // Unlike a coin or a checkpoint, a zone is not used up by the bus passing it.
  EXPECT_TRUE(Shown(zone));
}

// Both tags are tried in an offroad mode and in a city one. "150" gives 150 and 500 offroad, while
// the same tag in Career leaves 120 and 300 as they were.
INSTANTIATE_TEST_SUITE_P(
    Zones, BusSpeedZones,
    testing::Values(SpeedZoneCase{"FastOffroad", GameMode::Offroad, "150", 150, 500},
                    SpeedZoneCase{"FastOffroadFree", GameMode::OffroadFree, "150", 150, 500},
                    SpeedZoneCase{"NormalOffroad", GameMode::Offroad, "normalSpeed", 100, 250},
                    SpeedZoneCase{"FastInCareer", GameMode::Career, "150", 120, 300},
                    SpeedZoneCase{"NormalInHighway", GameMode::Highway, "normalSpeed", 120, 300}),
    [](const testing::TestParamInfo<SpeedZoneCase>& param) { return param.param.name; });

TEST_F(BusLevelGoals, RouteLineRunsThroughTheCheckpointsOnTheMinimapLayer) {
  engine::GameObject& route = world().CreateObject("Route");
  // Kept off until the checkpoints and colour are filled in, because the line is drawn from them
  // once, soon after the object is switched on.
  route.SetActive(false);
  auto& path = route.AddComponent<drawPath>();
  const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 50}, {40, 0, 60}};
  for (const glm::vec3& point : points) {
    path.checkpoints.push_back(Thing("Checkpoint", "Untagged", point).ref());
  }
  path.rendererMaterial = engine::Color{1, 0, 0, 1};
  route.SetActive(true);
  Frames(1);

  // Looked up by tag in the world, then compared with the path's own references, so both ways of
  // reaching the line must lead to the same object.
  engine::GameObject* line_object = world().FindWithTag("path");
  ASSERT_NE(line_object, nullptr);
  EXPECT_EQ(line_object->ref(), path.lineObject);
  EXPECT_EQ(line_object->layer(), "MiniMap");
  auto* line = line_object->GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(path.lineRenderer.id, line_object->id());
  EXPECT_EQ(line->width, 4.0f);
  // Exact and in order: one point for each checkpoint, at its position, with none added between or
  // at the ends.
  EXPECT_EQ(line->positions, points);
  EXPECT_EQ(line->color.r, 1.0f);
  EXPECT_EQ(line->color.g, 0.0f);

  // Drawn once: a checkpoint moved later leaves the line as it was.
  world().Resolve(path.checkpoints[1])->transform().SetLocalPosition({9, 9, 9});
  // Gives a redraw two frames to happen; it would turn the middle point from (0, 0, 50) into (9,
  // 9, 9).
  Frames(2);
  EXPECT_EQ(line->positions, points);
}

}  // namespace
