// The shared bus, stop, checkpoint, coin and finish behaviours played under a stand-in
// controller in the offroad slot: the city controller is withdrawn, so whatever they do to a
// scene goes through the seam or not at all.
#include <glm/geometric.hpp>

#include "core/GameMode.h"
#include "driving/BusFixture.h"
#include "driving/Checkpoints.h"
#include "driving/StandInScene.h"
#include "driving/StopScene.h"

namespace {

StandInScene& PublishStandIn(engine::World& world, engine::PreferenceStore& store) {
  if (GameplayManager* city = GameplayManager::instance) {
    WithdrawDrivingScene(DrivingScene::Slot::City, &city->Seam());
  }
  GameplayManager::instance = nullptr;
  engine::GameObject& holder = world.CreateObject("Stand-in controller");
  auto& stand_in = holder.AddComponent<StandInScene>();
  PublishDrivingScene(DrivingScene::Slot::Offroad, &stand_in.Seam());
  prefs::Write(store, prefs::SelectedMode, static_cast<int>(GameMode::Offroad));
  return stand_in;
}

class BusUnderStandIn : public BusFixture {
 protected:
  void SetUp() override {
    BusFixture::SetUp();
    standIn = &PublishStandIn(world(), prefs());
    standIn->bus = bus->ref();
    standIn->respawn = resetPoint->ref();
    standIn->screamSource = scream->gameObject().ref();
  }
  CoinCollecting& Collector() { return *bus->GetComponent<CoinCollecting>(); }
  Player& PlayerOf() { return *bus->GetComponent<Player>(); }
  StandInScene* standIn = nullptr;
};

TEST_F(BusUnderStandIn, FifthHitScreamsWithTheScenesClipAndShowsTheEmojiForThreeSeconds) {
  // Four hits must stay silent; the next one reaches the threshold of five.
  for (int hit = 0; hit < 4; ++hit) busBehaviour->OnCollisionEnter(*resetPoint);
  EXPECT_FALSE(scream->isPlaying());
  busBehaviour->OnCollisionEnter(*resetPoint);
  EXPECT_TRUE(scream->isPlaying());
  EXPECT_EQ(scream->clip, "scream2");
  EXPECT_TRUE(standIn->Called("emoji on"));
  // 2.9 s and then 0.2 s more bracket the three seconds: still shown at 2.9, hidden by 3.1.
  Seconds(2.9);
  EXPECT_FALSE(standIn->Called("emoji off"));
  Seconds(0.2);
  EXPECT_TRUE(standIn->Called("emoji off"));
}

TEST_F(BusUnderStandIn, CheckpointMovesTheScenesRespawnPointAndWorksOnce) {
  engine::GameObject& checkpoint = Thing("Checkpoint", "Untagged", {5, 0, 60});
  auto& behaviour = checkpoint.AddComponent<Checkpoints>();
  behaviour.OnTriggerEnter(*bus);
  // The existing respawn object is moved to the checkpoint; the scene is not given a different
  // object.
  EXPECT_EQ(resetPoint->transform().position(), glm::vec3(5, 0, 60));
  EXPECT_FALSE(Shown(checkpoint));
}

TEST_F(BusUnderStandIn, CoinShowsTheScenesConfettiAtTheCoinAndHidesItLater) {
  engine::GameObject& coin = Thing("Coin", "coin", {3, 1, 20});
  Collector().OnTriggerEnter(coin);
  EXPECT_TRUE(standIn->Called("confetti at 3 1 20"));
  EXPECT_EQ(prefs::Read(prefs(), prefs::Coins), 5);
  Seconds(3.1);
  EXPECT_TRUE(standIn->Called("confetti off"));
}

TEST_F(BusUnderStandIn, SpeedZonesFollowTheScenesAnswer) {
  PlayerOf().OnTriggerEnter(Thing("Fast", "150"));
  EXPECT_EQ(vehicle->maxspeed, 150.0f);
  // The zone before this one set 150, so a zone that still acted would show as a changed maxspeed.
  standIn->speedZones = false;
  PlayerOf().OnTriggerEnter(Thing("Normal", "normalSpeed"));
  EXPECT_EQ(vehicle->maxspeed, 150.0f) << "a scene without speed zones keeps the tune";
}

TEST_F(BusUnderStandIn, TrafficHitShowsTheScenesPrizeForOneSecond) {
  PlayerOf().OnTriggerEnter(Thing("Car", "Traffic"));
  EXPECT_TRUE(standIn->Called("prize on"));
  Seconds(1.1);
  EXPECT_TRUE(standIn->Called("prize off"));
}

TEST_F(BusUnderStandIn, WithTheControllerGoneTheBehavioursDoNothingToAScene) {
  // Withdrawn before the first hit. Five hits would otherwise reach the scream, and 3.5 s outlasts
  // both the emoji and the confetti, so a late "off" call would be recorded too.
  WithdrawDrivingScene(DrivingScene::Slot::Offroad, &standIn->Seam());
  for (int hit = 0; hit < 5; ++hit) busBehaviour->OnCollisionEnter(*resetPoint);
  Collector().OnTriggerEnter(Thing("Coin", "coin", {3, 1, 20}));
  Seconds(3.5);
  EXPECT_TRUE(standIn->calls.empty());
  EXPECT_FALSE(scream->isPlaying());
}

class StopsUnderStandIn : public StopScene {
 protected:
  StopsUnderStandIn() {
    standIn = &PublishStandIn(world(), store());
    standIn->bus = bus_->ref();
    // The manager object is still there to copy from; PublishStandIn only cleared the static
    // instance pointer.
    standIn->dropOffs = manager_->dropOffPassengers;
    standIn->level = 4;
  }
  StandInScene* standIn = nullptr;
};

TEST_F(StopsUnderStandIn, BoardingCinematicDrivesTheScenesOverlayHudAndHorn) {
  prefs::Write(store(), prefs::SelectedMode, static_cast<int>(GameMode::Offroad));
  EnterWithBus(*trigger1_);
  // The whole list is compared: on entry the overlay is the one call made, and the horn must wait.
  EXPECT_EQ(standIn->calls, std::vector<std::string>{"overlay Overlay On"});
  EXPECT_FALSE(Vehicle().canControl);
  At(2 + kSlack);
  EXPECT_TRUE(standIn->Called("horn on"));
  EXPECT_TRUE(Played(door_animator_, "open"));
  // The passengers walk to the stand-in's bus door.
  for (Passenger* passenger : OnShow<Passenger>()) {
    EXPECT_TRUE(passenger->startMoving);
    EXPECT_EQ(passenger->doorPos, door_->transform().position());
  }
  At(11 + kSlack);
  // Checks the last call, not just its presence: the HUD comes back at the end of the cinematic,
  // by which time the bus is the player's again.
  EXPECT_EQ(standIn->calls.back(), "hud on");
  EXPECT_TRUE(Vehicle().canControl);
}

TEST_F(StopsUnderStandIn, FinishPaysTheScenesLevelThroughLevelComplete) {
  // Switched on by hand to go straight to the finish without playing the boardings; one step
  // passes before the bus enters.
  stop2_->SetActive(true);
  finish_->SetActive(true);
  Steps(1);
  EnterWithBus(*finish_);
  EXPECT_TRUE(standIn->Called("horn off"));
  EXPECT_TRUE(standIn->Called("maps off"));
  At(3 + kSlack);
  EXPECT_EQ(OnShow<DropOffPassenger>().size(), 1u) << "the stand-in's templates step off";
  At(5 + kSlack);
  // The four figures are the call's arguments in order; the two middle ones add up to the outer
  // ones, 2500 + 2500 = 5000.
  EXPECT_EQ(standIn->calls.back(), "complete 5000 2500 2500 5000");
  EXPECT_FALSE(store().HasKey("Level4FinishedPickDrop")) << "offroad levels keep their own keys";
}

TEST_F(StopsUnderStandIn, ASceneThatGoesMidCinematicEndsItQuietly) {
  EnterWithBus(*trigger1_);
  At(1);
  WithdrawDrivingScene(DrivingScene::Slot::Offroad, &standIn->Seam());
  // Counted after the withdrawal. The horn at 2 s and the HUD at 11 s were still to come, so
  // either one getting through would raise the count.
  const size_t calls = standIn->calls.size();
  At(12);
  EXPECT_EQ(standIn->calls.size(), calls);
  EXPECT_FALSE(Vehicle().canControl) << "nothing hands the bus back without a scene";
}

// FunMode maps to no slot at all, which is why the result is optional.
TEST(DrivingSceneSlots, ModesPickTheirControllersSlot) {
  struct Case {
    GameMode mode;
    std::optional<DrivingScene::Slot> slot;
  };
  for (const Case& c : {Case{GameMode::Career, DrivingScene::Slot::City},
                        Case{GameMode::Multiplayer, DrivingScene::Slot::City},
                        Case{GameMode::FreeDrive, DrivingScene::Slot::City},
                        Case{GameMode::Offroad, DrivingScene::Slot::Offroad},
                        Case{GameMode::OffroadFree, DrivingScene::Slot::Offroad},
                        Case{GameMode::FunMode, std::nullopt}}) {
    EXPECT_EQ(SlotForMode(static_cast<int>(c.mode)), c.slot) << static_cast<int>(c.mode);
  }
  EXPECT_EQ(SlotForMode(0), DrivingScene::Slot::City) << "no choice yet plays the city";
}

// The fun scene has no controller on the seam: whatever is published, a shared behaviour played
// in FunMode finds no scene and does nothing to another scene's controller.
TEST(DrivingSceneSlots, FunModeFindsNoController) {
  StandInScene city, offroad;
  PublishDrivingScene(DrivingScene::Slot::City, &city.Seam());
  PublishDrivingScene(DrivingScene::Slot::Offroad, &offroad.Seam());
  HeadlessGame game;
  engine::GameObject& reader = game.engine().world().CreateObject("Reader");
  // This component is never published: it only gives the lookup an object in the game's world,
  // whose stored mode decides the answer.
  auto& probe = reader.AddComponent<StandInScene>();
  prefs::Write(game.engine().prefs(), prefs::SelectedMode, static_cast<int>(GameMode::FunMode));
  EXPECT_EQ(ActiveDrivingScene(probe), nullptr);
  // Nothing but the stored mode changes between the two lookups, so the null before came from
  // FunMode and not from an empty slot.
  prefs::Write(game.engine().prefs(), prefs::SelectedMode, static_cast<int>(GameMode::Career));
  EXPECT_EQ(ActiveDrivingScene(probe), &city.Seam());
  WithdrawDrivingScene(DrivingScene::Slot::City, &city.Seam());
  WithdrawDrivingScene(DrivingScene::Slot::Offroad, &offroad.Seam());
}

// A withdrawal counts only when it names the seam that the slot holds. Without that check, a
// controller going away late would unpublish the one that had replaced it.
TEST(DrivingSceneSlots, OnlyThePublishedControllerCanWithdrawIt) {
  StandInScene first, second;
  PublishDrivingScene(DrivingScene::Slot::Offroad, &first.Seam());
  WithdrawDrivingScene(DrivingScene::Slot::Offroad,
                       &second.Seam());  // a late second controller going
  HeadlessGame game;
  engine::GameObject& reader = game.engine().world().CreateObject("Reader");
  auto& probe = reader.AddComponent<StandInScene>();
  prefs::Write(game.engine().prefs(), prefs::SelectedMode, static_cast<int>(GameMode::Offroad));
  EXPECT_EQ(ActiveDrivingScene(probe), &first.Seam());
  // The owner's own withdrawal does empty the slot, and leaves no pointer to a local object for
  // later tests.
  WithdrawDrivingScene(DrivingScene::Slot::Offroad, &first.Seam());
  EXPECT_EQ(ActiveDrivingScene(probe), nullptr);
}

}  // namespace
