// The offroad controller through the console and the real scene: the opening, the far clip by
// memory, the fuel and toll stops with their payments and videos, the door sequence, pause,
// the radio and OffroadFree's hidden minimap.
#include <algorithm>
#include <optional>

#include "driving/Bus.h"
#include "driving/GameplaySoundController.h"
#include "driving/StopCollider.h"
#include "offroad/OffroadFixture.h"
#include "offroad/PlayerOffRoad.h"
#include "offroad/WalkBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/SkySettings.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/UiImage.h"
#include "platform/vehicle/VehicleKit.h"

// The opening is sampled at three moments: right after the load, at 3.1 s when the cut-scene has
// handed over to the play objects, and at 5.1 s when the story panel has given way to the start
// button.
TEST_F(OffroadScene, OpensOnTheCutSceneThenTheStoryThenTheStartButton) {
  LoadLevel(3);
  EXPECT_FALSE(Active("Busses/Bus 0")) << "the cut-scene shows the bus at its end";
  EXPECT_TRUE(Active("Levels/Level 3/Cut Scene/Camera"));
  EXPECT_FALSE(Active("Levels/Level 2"));
  EXPECT_TRUE(Active("Canvas/StoryPanel"));
  EXPECT_EQ(TextOf(manager().storyText), manager().storyTextsList[3]);
  EXPECT_FALSE(Bus()->engineRunning);
  game_.Ok("advance 3.1");
  EXPECT_TRUE(Active("Busses/Bus 0"));
  EXPECT_TRUE(Active("Main Camera"));
  EXPECT_TRUE(Active("Levels/Level 3/Play"));
  EXPECT_FALSE(Active("Levels/Level 3/Cut Scene/Camera"));
  // The story panel is still up at 3.1 s, so the bus and main camera are there before the player
  // can start the engine.
  EXPECT_FALSE(Shown(manager().startEngineButton));
  game_.Ok("advance 2");
  EXPECT_FALSE(Active("Canvas/StoryPanel"));
  EXPECT_TRUE(Shown(manager().startEngineButton));
  EXPECT_EQ(Find("Sky")->GetComponent<engine::SkySettings>()->weather, "storm");  // 0, 3, 6...
}

TEST_F(OffroadScene, FarClipFollowsTheDevicesMemory) {
  for (const auto& [memory, far] : {std::pair{1024, 250.0f}, {1536, 400.0f}, {3072, 500.0f}}) {
    SCOPED_TRACE(memory);
    // The memory figure has to be set before the load, because the far clip is read from the scene
    // that this load brings up.
    game_.Ok(fmt::format("device memory {}", memory));
    LoadLevel(0);
    EXPECT_FLOAT_EQ(FarClip(), far);
  }
}

// The scene counts the schemes from 0 and keeps the input for a stored number outside them.
TEST_F(OffroadScene, TheControlButtonsStoreTheSchemeSteerWithItAndLightItsFrame) {
  game_.Ok("tilt 0");  // a phone with its tilt sensor
  // Storing scheme 2 before the load makes the first Gyro check depend on the preference, as no
  // button has been pressed yet.
  game_.Ok("pref-set Controls int 2");
  LoadLevel(0);
  engine::VehicleKit* kit = world().services().vehicles;
  // Reads the frame's own active flag, not its state in the hierarchy, so a frame counts as lit
  // even while a panel around it is hidden. The manager is looked up on each call.
  auto Lit = [this](int scheme) { return world().Resolve(manager().Hover[scheme])->activeSelf(); };
  EXPECT_EQ(kit->mobileInput, engine::MobileInput::Gyro) << "the stored scheme at scene start";
  EXPECT_TRUE(Lit(2));
  const struct {
    const char* button;
    int stored;
    engine::MobileInput input;
  } presses[] = {{"Buttons", 0, engine::MobileInput::TouchButtons},
                 {"Steering", 1, engine::MobileInput::SteeringWheel},
                 {"Tilt", 2, engine::MobileInput::Gyro}};
  // Tilt comes last on purpose for the step after the loop: it leaves Gyro as the current input,
  // which the out-of-range number must then leave alone.
  for (const auto& press : presses) {
    SCOPED_TRACE(press.button);
    game_.Ok(fmt::format("call OffRoadManager.{}", press.button));
    EXPECT_EQ(Pref("Controls"), press.stored);
    EXPECT_EQ(kit->mobileInput, press.input);
    // Checks all three frames after each press, so the old frame must go dark as the new one
    // lights. After Steering the expected row is off, on, off.
    for (int scheme = 0; scheme < 3; ++scheme) EXPECT_EQ(Lit(scheme), scheme == press.stored);
  }
  game_.Ok("pref-set Controls int 5");
  // The kit pointer taken before the presses is used again after this second load, so the vehicle
  // services must outlive a scene change.
  LoadLevel(0);
  EXPECT_EQ(kit->mobileInput, engine::MobileInput::Gyro) << "an unknown scheme keeps the input";
}

// Both ways of paying start from a fresh level with 500 coins and must end in the same state:
// panel gone, ten units in the tank, body released, engine running. They differ in the balance.
TEST_F(OffroadScene, AnEmptyTankStopsTheBusAndARefillGivesExactlyTenUnits) {
  for (const std::string way : {"coins", "video"}) {
    SCOPED_TRACE(way);
    LoadLevel(3, 500);
    StartDriving();
    // Emptying the tank directly avoids a long drive; the two frames after it give the controller
    // time to notice and stop the bus.
    Bus()->fuelTank = 0.0f;
    game_.Ok("frames 2");
    EXPECT_TRUE(Shown(manager().FuelFillUpPanel));
    EXPECT_TRUE(Body()->isKinematic);
    EXPECT_FALSE(Bus()->engineRunning);
    if (way == "coins") {
      game_.Ok("press OffRoadManager.refill");
      // The refill takes 1000 coins whatever the balance: 500 - 1000 = -500.
      EXPECT_EQ(Coins(), -500) << "no balance check: the debt shows plainly";
    } else {
      game_.Ok("press OffRoadManager.WatchToRefill");
      // Pressing the button only records which reward is due. The refill itself follows once the
      // video has finished, and the two extra frames let it arrive before the checks.
      EXPECT_EQ(Pref("RewardNumber"), 14);
      game_.Ok("ads finish");
      game_.Ok("frames 2");
      EXPECT_EQ(Coins(), 500);
    }
    EXPECT_FALSE(Shown(manager().FuelFillUpPanel));
    // The tank stood at 0, so the reading is the refill alone.
    EXPECT_FLOAT_EQ(Bus()->fuelTank, 10.0f);
    EXPECT_FALSE(Body()->isKinematic);
    EXPECT_TRUE(Bus()->engineRunning);
  }
}

TEST_F(OffroadScene, ATollStopsTheBusOnceAndPayingLiftsTheBarrier) {
  const std::string plaza = "Levels/Level 3/Play/Toll Plaza 1";
  for (const std::string way : {"coins", "video"}) {
    SCOPED_TRACE(way);
    // A balance of 1500 against a toll of 1000 leaves 500, so a second charge on the way back
    // would show as -500.
    LoadLevel(3, 1500);
    StartDriving();
    TouchAt(plaza);
    EXPECT_TRUE(Shown(manager().TollPanel));
    EXPECT_TRUE(Body()->isKinematic);
    EXPECT_FALSE(Bus()->engineRunning);
    if (way == "coins") {
      game_.Ok("press OffRoadManager.TollPlazaPay");
      EXPECT_EQ(Coins(), 500);
    } else {
      game_.Ok("press OffRoadManager.WatchToTollPlaza");
      // The toll stores 15 where the refill stores 14; this number tells the two video rewards
      // apart when the ad ends.
      EXPECT_EQ(Pref("RewardNumber"), 15);
      game_.Ok("ads finish");
      game_.Ok("frames 2");
      EXPECT_EQ(Coins(), 1500);
    }
    EXPECT_FALSE(Shown(manager().TollPanel));
    EXPECT_FALSE(Body()->isKinematic);
    EXPECT_TRUE(Bus()->engineRunning);
    EXPECT_EQ(Find(plaza)->GetComponent<engine::Animator>()->currentState(), "open");
    // Back through the plaza: its trigger is off, nothing stops the bus or charges again.
    TouchAt(plaza);
    EXPECT_FALSE(Shown(manager().TollPanel));
    EXPECT_FALSE(Body()->isKinematic);
    // The balance must still be what the first payment left: 500 after coins, 1500 after the
    // video.
    EXPECT_EQ(Coins(), way == "coins" ? 500 : 1500);
  }
}

TEST_F(OffroadScene, TheDoorSequenceWalksOnlyTheZonesPassengersAndWinsOnce) {
  LoadLevel(1, 0, 1);
  StartDriving();
  auto* zone = Find(Zone(1))->GetComponent<StopCollider>();
  // Two passengers are the minimum here: one is taken off the list below, and passengers[0] must
  // still exist for the walking check.
  ASSERT_GE(zone->passengers.size(), 2u);
  // The reference is copied before the pop, so the passenger can still be found and shown to stay
  // put after leaving the zone's list.
  const engine::ObjectRef left_out = zone->passengers.back();
  zone->passengers.pop_back();  // standing in the village but not listed by the zone
  TouchAt(Zone(1));
  EXPECT_TRUE(Shown(manager().DoorOpenBtn));
  EXPECT_TRUE(Body()->isKinematic);
  const glm::vec3 park = Find("Starts/Park 1")->transform().position();
  EXPECT_NEAR(glm::distance(manager().SpawnedBus()->transform().position(), park), 0.0f, 0.3f);
  EXPECT_FALSE(Find(Zone(1))->GetComponent<engine::BoxCollider>()->enabled()) << "fires once";
  game_.Ok("press OffRoadManager.DoorOpen");
  EXPECT_FALSE(Shown(manager().DoorOpenBtn));
  EXPECT_FALSE(Active("Main Camera"));
  EXPECT_TRUE(Active("Busses/Bus 0/Door Cam"));
  game_.Ok("advance 3.2");
  EXPECT_EQ(Find("Busses/Bus 0/Door Animator")->GetComponent<engine::Animator>()->currentState(),
            "open");
  const glm::vec3 door = Find("Busses/Bus 0/Destination")->transform().position();
  for (const engine::ObjectRef& ref : zone->passengers) {
    auto* walker = world().Resolve(ref)->GetComponent<WalkBehaviour>();
    EXPECT_TRUE(walker->enabled());
    EXPECT_EQ(walker->animator->currentState(), "walk");
  }
  EXPECT_FALSE(world().Resolve(left_out)->GetComponent<WalkBehaviour>()->enabled());
  // The walk is measured by distance to the door: in the next 3 s the first passenger must come
  // more than 2 units nearer, which a mere walk animation on the spot would not achieve.
  const glm::vec3 from = world().Resolve(zone->passengers[0])->transform().position();
  game_.Ok("advance 3");
  const glm::vec3 to = world().Resolve(zone->passengers[0])->transform().position();
  EXPECT_LT(glm::distance(to, door), glm::distance(from, door) - 2.0f) << "walking to the door";
  // This brings the time since the door button to 3.2 + 3 + 1 = 7.2 s, by which the win panel is
  // up and the reward of 2000 is paid into an empty purse.
  game_.Ok("advance 1");
  EXPECT_TRUE(Shown(manager().completePanel));
  EXPECT_EQ(Coins(), 2000);
  // The button is hidden by now, so the method is called directly. The 8 s wait is longer than the
  // 7.2 s of the first run, giving a repeated sequence time to pay again if it could.
  game_.Ok("call OffRoadManager.DoorOpen");
  game_.Ok("advance 8");
  EXPECT_EQ(Coins(), 2000);
}

TEST_F(OffroadScene, PauseFreezesGameTimeWhileItsSequenceRunsInRealTime) {
  LoadLevel(0);
  StartDriving();
  game_.Ok("press OffRoadManager.Pause");
  EXPECT_EQ(game_.engine().clock().timeScale(), 0.0);
  EXPECT_TRUE(Shown(manager().loadingPanel));
  EXPECT_FALSE(Shown(manager().miniMap));
  const double frozen = game_.engine().clock().time();
  // The waits of 3.9 s and 0.2 s bracket the change from loading panel to pause panel, which must
  // fall between 3.9 and 4.1 s of real time.
  game_.PlayClosingAds(3.9);  // with the pause's interstitial
  EXPECT_TRUE(Shown(manager().loadingPanel));
  game_.PlayClosingAds(0.2);
  EXPECT_FALSE(Shown(manager().loadingPanel));
  EXPECT_TRUE(Shown(manager().pausedPanel));
  // Exact equality holds because at time scale 0 the steps add nothing to game time, although the
  // pause sequence has run for about four seconds.
  EXPECT_DOUBLE_EQ(game_.engine().clock().time(), frozen);
  game_.Ok("press OffRoadManager.Resume");
  EXPECT_EQ(game_.engine().clock().timeScale(), 1.0);
  EXPECT_FALSE(Shown(manager().pausedPanel));
  EXPECT_TRUE(Shown(manager().miniMap));
}

TEST_F(OffroadScene, OffroadFreeKeepsTheMinimapHiddenAfterTheEngineAndOnResume) {
  Load(7, 0);
  EXPECT_TRUE(Active("Free Mode"));
  EXPECT_EQ(TextOf(manager().storyText), "Enjoy yourself with this Bumpy Ride in Offroad Mode");
  EXPECT_NE(game_.Ok("events").find("offroadfreemode"), std::string::npos);
  StartDriving();
  EXPECT_TRUE(Active("Busses/Bus 0"));
  EXPECT_FALSE(Shown(manager().miniMap));
  game_.Ok("press OffRoadManager.Pause");
  game_.PlayClosingAds(4.1);  // the player first watches the pause's interstitial to its end
  game_.Ok("press OffRoadManager.Resume");
  // In an ordinary level Resume brings the minimap back, as the pause test checks; the free drive
  // needs its own exception both here and after the engine start.
  EXPECT_FALSE(Shown(manager().miniMap));
}

TEST_F(OffroadScene, RadioCyclesStationOneTwoOffThenZero) {
  LoadLevel(0);
  StartDriving();
  engine::AudioSource* radio =
      GameplaySoundController::instance->Resolve(GameplaySoundController::instance->bgMusic);
  const std::vector<std::string>& clips = manager().BGAudioClips;
  struct Press {
    bool playing;
    std::string clip;
  };
  // Off takes a place in the cycle like a station, so the presses give 1, 2, off, 0, and the fifth
  // repeats the first. The empty clip name beside off is not compared.
  for (const Press& expected : {Press{true, clips[1]}, Press{true, clips[2]}, Press{false, ""},
                                Press{true, clips[0]}, Press{true, clips[1]}}) {
    game_.Ok("press OffRoadManager.ChangeRadio");
    EXPECT_EQ(radio->isPlaying(), expected.playing);
    if (expected.playing) {
      EXPECT_EQ(radio->clip, expected.clip);
    }
  }
}

TEST_F(OffroadScene, ACheckpointMovesTheRespawnAndTheResetButtonReturnsThere) {
  LoadLevel(6);
  StartDriving();
  const std::string checkpoint = "Levels/Level 6/Play/Checkpoint 1";
  const glm::vec3 at = Find(checkpoint)->transform().position();
  TouchAt(checkpoint);
  EXPECT_FALSE(Active(checkpoint)) << "each checkpoint works once";
  EXPECT_NEAR(glm::distance(manager().RespawnPoint()->transform().position(), at), 0.0f, 0.01f);
  // The bus is put 40 units aside and 30 up, far beyond what it could cover in the 0.6 s that
  // follow, so ending within 1 unit of the checkpoint has to be the respawn's work.
  game_.Ok(fmt::format("teleport OffRoadManager.spawnedBus {} {} {}", at.x + 40, at.y + 30, at.z));
  game_.Ok("press OffRoadManager.RespawnBus");
  // Control is withheld from the moment of the reset and must be back within 0.6 s.
  EXPECT_FALSE(Bus()->canControl);
  game_.Ok("advance 0.6");
  EXPECT_TRUE(Bus()->canControl);
  EXPECT_LT(glm::distance(manager().SpawnedBus()->transform().position(), at), 1.0f);
}

// The ground under (x, z) as the height field's triangles give it.
float GroundAt(const engine::GameObject& terrain_object, float x, float z) {
  const auto& t = *terrain_object.GetComponent<engine::TerrainCollider>();
  const glm::vec3 origin = terrain_object.transform().position();
  // Turns world coordinates into cells: the whole part picks the cell, the fraction u or v the
  // place inside it. The point must lie on the terrain and before its last row and column, as the
  // corners i + 1 and k + 1 are read too.
  const float fx = (x - origin.x) / t.cellSize, fz = (z - origin.z) / t.cellSize;
  const int i = static_cast<int>(fx), k = static_cast<int>(fz);
  const float u = fx - i, v = fz - k;
  // Heights are stored row by row: a counts along x, b along z, with t.columns entries to a row.
  auto h = [&](int a, int b) { return t.heights[b * t.columns + a]; };
  // Each cell is split along the diagonal from (i + 1, k) to (i, k + 1), and this is the triangle
  // at corner (i, k). With heights 0, 2 along x and 4 along z, u = 0.25 and v = 0.5 give 0 + 0.5 +
  // 2 = 2.5. Blending all four corners would give another height on uneven cells.
  if (u + v <= 1) return h(i, k) + (h(i + 1, k) - h(i, k)) * u + (h(i, k + 1) - h(i, k)) * v;
  // The other triangle is measured back from the far corner. With that corner at 10 and its
  // neighbours at 4 and 2, u = 0.75 and v = 0.5 give 10 - 1.5 - 4 = 4.5.
  return h(i + 1, k + 1) + (h(i, k + 1) - h(i + 1, k + 1)) * (1 - u) +
         (h(i + 1, k) - h(i + 1, k + 1)) * (1 - v);
}

TEST_F(OffroadScene, TheBusClimbsTheHillsOnItsWheelsWithoutSinkingOrBouncing) {
  LoadLevel(9);
  StartDriving();
  const engine::GameObject* terrain = Find("Terrain");
  game_.Ok("key accelerate down");
  // The extremes start far outside the real range, so the first sample replaces both.
  float top_speed = 0, lowest = 1e9f, highest = -1e9f;
  // Sixty samples a quarter of a second apart cover 15 s of full throttle.
  for (int i = 0; i < 60; ++i) {
    game_.Ok("advance 0.25");
    const glm::vec3 p = manager().SpawnedBus()->transform().position();
    const float above = p.y - GroundAt(*terrain, p.x, p.z);
    lowest = std::min(lowest, above);
    highest = std::max(highest, above);
    top_speed = std::max(top_speed, Bus()->speed);
  }
  game_.Ok("key accelerate up");
  // The origin rides 0.85 m over flat ground; on a slope under a 12 m bus a little more or less.
  EXPECT_GT(lowest, 0.2f);
  // The lower bound catches wheels sinking into the ground, this upper one a bus thrown off it.
  EXPECT_LT(highest, 2.0f);
  EXPECT_GT(top_speed, 30.0f) << "the bus picks up a player's speed on the hills";
}

TEST_F(OffroadScene, AmbientSoundThenMessageAndTheVideoOfferEveryThirtySeconds) {
  LoadLevel(2);
  StartDriving();  // the press was 1.6 s ago
  GameplaySoundController& sounds = *GameplaySoundController::instance;
  engine::AudioSource* ambient = sounds.Resolve(sounds.randomSound);
  game_.Ok("advance 15.8");  // 17.4 s after the press: the loop has not begun
  EXPECT_FALSE(ambient->isPlaying());
  EXPECT_FALSE(manager().randomST);
  game_.Ok("advance 10.2");  // 27.6 s: its first wait is 7 to 10 s, and the first is a sound
  EXPECT_TRUE(manager().randomST);
  EXPECT_NE(std::find(manager().RandomAudioClips.begin(), manager().RandomAudioClips.end(),
                      ambient->clip),
            manager().RandomAudioClips.end());
  EXPECT_FALSE(Shown(manager().WatchVideoPopUp));
  // Reaches 27.6 + 2.6 = 30.2 s after the press, just past the time of the offer; the next step
  // goes to 34.3 s, just past its end.
  game_.Ok("advance 2.6");
  EXPECT_TRUE(Shown(manager().WatchVideoPopUp)) << "30 s after the press";
  game_.Ok("advance 4.1");
  EXPECT_FALSE(Shown(manager().WatchVideoPopUp)) << "the offer goes after 4 s";
  bool message = false;
  // The time of the second event varies, so it is polled in steps of 0.1 s for up to 11 s. Small
  // steps keep a panel that shows briefly from being missed.
  for (int i = 0; i < 110 && !message; ++i) {
    game_.Ok("advance 0.1");
    message = Active("Canvas/MessagePanel");
  }
  EXPECT_TRUE(message) << "the second event is a message";
  // The flag was set after the sound and is clear again after the message, so it marks which of
  // the two kinds came last.
  EXPECT_FALSE(manager().randomST);
}

TEST_F(OffroadScene, AFastStretchRetunesTheBusUntilItsEnd) {
  LoadLevel(6);
  StartDriving();
  TouchAt("Levels/Level 6/Play/Fast Zone");
  EXPECT_FLOAT_EQ(Bus()->maxspeed, 150.0f);
  EXPECT_FLOAT_EQ(Bus()->maxEngineTorque, 500.0f);
  TouchAt("Levels/Level 6/Play/Normal Zone");
  EXPECT_FLOAT_EQ(Bus()->maxspeed, 100.0f);
  EXPECT_FLOAT_EQ(Bus()->maxEngineTorque, 250.0f);
}

TEST_F(OffroadScene, TheChosenBusIsThePlacedOneMovedToTheLevelsStart) {
  // Bus 3 exists and is driven as stored; 9 is outside the seven buses 0 to 6, so bus 0 takes its
  // place.
  for (const auto& [stored, driven] : {std::pair{3, 3}, {9, 0}}) {
    SCOPED_TRACE(stored);
    game_.Ok(fmt::format("pref-set SelectedBus int {}", stored));
    LoadLevel(5);
    const std::string bus = fmt::format("Busses/Bus {}", driven);
    EXPECT_EQ(manager().SpawnedBus(), Find(bus)) << "used where it stands, never cloned";
    const glm::vec3 start = Find("Starts/Start 5")->transform().position();
    EXPECT_LT(glm::distance(Find(bus)->transform().position(), start), 0.5f);
    // The cut-scene keeps the chosen bus hidden, so which buses are active can be judged only
    // after its 3 s.
    game_.Ok("advance 3.1");
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(Active(fmt::format("Busses/Bus {}", i)), i == driven) << i;
    }
  }
  EXPECT_NE(game_.Ok("log").find("stored \"SelectedBus\" is 9"), std::string::npos);
}

TEST_F(OffroadScene, TheTrailCrossesTheStreamOnABridge) {
  LoadLevel(0);
  StartDriving();
  const glm::vec3 deck = Find("Bridges/Bridge 0")->transform().position();
  const float gully = GroundAt(*Find("Terrain"), deck.x, deck.z);
  EXPECT_LT(gully, deck.y - 2.5f) << "the stream's bed lies well under the deck";
  // Drops the bus 40 units short of the deck and a little above it, turned by 90 degrees to face
  // +x, the direction in which the crossing is measured.
  game_.Ok(fmt::format("teleport OffRoadManager.spawnedBus {} {} {} 90", deck.x - 40, deck.y + 4,
                       deck.z + 2));
  game_.Ok("advance 1");
  game_.Ok("key accelerate down");
  float lowest = 1e9f;
  // Stops once the bus is 20 units past the middle of the deck, or after 40 steps, which is 10 s.
  for (int i = 0; i < 40 && manager().SpawnedBus()->transform().position().x < deck.x + 20; ++i) {
    game_.Ok("advance 0.25");
    const glm::vec3 p = manager().SpawnedBus()->transform().position();
    // Only heights within 8 units of the deck's middle count, so the trail's own rise and fall on
    // either side cannot spoil the minimum.
    if (std::abs(p.x - deck.x) < 8) lowest = std::min(lowest, p.y);
  }
  // This check also supports the next one: a bus that never reached the deck would leave lowest at
  // 1e9, and the height check alone would pass.
  EXPECT_GT(manager().SpawnedBus()->transform().position().x, deck.x + 20) << "over and on";
  // The deck falls 0.6 m either side of its middle with the trail; the bed lies 3.5 m down.
  EXPECT_GT(lowest, deck.y - 1.0f) << "on the deck, not in the stream";
}

namespace {

// The indicator buttons sit where their lamps are: LEFT to the left of RIGHT on the top strip.
TEST_F(OffroadScene, TheLeftIndicatorButtonSitsLeftOfTheRightOne) {
  LoadLevel(0);
  StartDriving();
  const glm::vec2 screen = game_.engine().input().screenSize();
  // Optionals tell a missing button from one at position 0, so a renamed or hidden button fails
  // the assertion before the comparison.
  std::optional<float> left, right;
  for (const engine::UiNode& node : engine::LayoutCanvases(world(), screen)) {
    const std::string path = node.object->Path();
    const float middle = node.rect.min.x + node.rect.size.x / 2;
    if (path.ends_with("TopStrip/LeftIndicator")) left = middle;
    if (path.ends_with("TopStrip/RightIndicator")) right = middle;
  }
  ASSERT_TRUE(left && right);
  EXPECT_LT(*left, *right);
}

}  // namespace

namespace {

// Which side of the bus a lamp group sits on: -1 left, +1 right, as the driver sees it.
int LampSide(const engine::GameObject& bus, const engine::GameObject& group) {
  // The side is taken from the first lamp in the group, so the group needs at least one child.
  const glm::vec3 offset = group.child(0)->transform().position() - bus.transform().position();
  // Projecting on the bus's own right axis gives the same answer whichever way the bus faces: a
  // lamp 1 unit to its left yields -1. An offset of exactly 0 counts as right.
  return glm::dot(offset, bus.transform().right()) < 0 ? -1 : 1;
}

// LEFT lights the lamps on the bus's left and RIGHT those on its right, here as in the city.
TEST_F(OffroadScene, EachIndicatorButtonBlinksTheLampsOnItsOwnSide) {
  LoadLevel(0);
  StartDriving();
  const struct {
    const char* button;
    int side;
  } cases[] = {{"OffRoadManager.LefttIndicatorButton", -1},
               {"OffRoadManager.RightIndicatorButton", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    game_.Ok(std::string("press ") + c.button);
    game_.Ok("advance 0.1");
    ::Bus* bus = ::Bus::instance;
    ASSERT_NE(bus, nullptr);
    std::vector<int> lit;
    // Both groups are looked at for either button, and the list must equal the one expected side.
    // No lamps, both groups or the wrong group all fail.
    for (const auto* group : {&bus->leftIndicators, &bus->rightIndicators}) {
      engine::GameObject* lamps = world().Resolve(*group);
      if (lamps && lamps->activeInHierarchy()) lit.push_back(LampSide(bus->gameObject(), *lamps));
    }
    EXPECT_EQ(lit, std::vector<int>{c.side});
    game_.Ok(std::string("press ") + c.button);  // off again
    // Gives the blinking time to end, so lamps from the first button are not counted for the
    // second.
    game_.Ok("advance 1.2");
  }
}

}  // namespace

namespace {

// The offroad HUD's dashboard is the city's, live: the speed in km/h, the engine speed and the
// fuel left as filling gauges.
TEST_F(OffroadScene, TheDashboardShowsTheSpeedRevsAndFuelAsTheBusDrives) {
  LoadLevel(0);
  StartDriving();
  game_.Ok("key accelerate down");
  game_.Ok("advance 4");
  const std::string path = "Canvas/GamePlayCanvas/Dashboard";
  auto fill = [&](const std::string& bar) {
    engine::GameObject* object = Find(path + "/" + bar + "/Bar");
    auto* image = object ? object->GetComponent<engine::UiImage>() : nullptr;
    // A missing gauge reads as -1, which fails the lower bounds below. The fuel check needs its
    // lower bound for this reason, since -1 would pass as less than 1.
    return image ? image->fillAmount : -1.0f;
  };
  engine::GameObject* speed = Find(path + "/Speed/Value");
  ASSERT_NE(speed, nullptr);
  const int shown = std::stoi(speed->GetComponent<engine::Text>()->text);
  // The dashboard shows whole numbers, so it may differ from the exact speed by up to 1.
  EXPECT_NEAR(shown, manager().BusController()->speed, 1.0f);
  // A dashboard stuck at 0 beside a standing bus would pass the comparison above; this makes sure
  // that the bus really moves.
  EXPECT_GT(shown, 5);
  EXPECT_GT(fill("Rpm"), 0.15f) << "above the idle mark on the gas";
  EXPECT_GT(fill("Fuel"), 0.0f);
  EXPECT_LT(fill("Fuel"), 1.0f) << "the tank burns while the gas is down";
  game_.Ok("key accelerate up");
}

}  // namespace
