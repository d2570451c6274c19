/*
 * Plays the bus stops second by second: the bus enters a trigger, and `At` then runs the game to a
 * time counted from that entry, so the times in a test must rise. Checks come in pairs, kSlack
 * before and after a moment, to pin when a thing changes and not only that it does. The stored
 * SecondStop flag links the two stops: the first sets it for the gas station, which clears it. The
 * other tests cover the passengers' walk and what must not set off a trigger.
 */
#include <glm/geometric.hpp>

#include "driving/StopScene.h"
#include "platform/log/Log.h"

namespace {

using Boarding = StopScene;

bool SameRotation(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b)) > 0.9999f;
}

TEST_F(Boarding, FirstStopParksTheBusBoardsAndRevealsTheGasStation) {
  // Both are read before the entry, because the stop raises the drag to 500 while parked and must
  // put the old value back afterwards.
  const float height = bus_->transform().position().y;
  const float drag = Body().drag;
  EnterWithBus(*trigger1_);
  EXPECT_TRUE(Played(overlay_, "Overlay On"));
  EXPECT_FALSE(Vehicle().canControl);

  At(0.5 - kSlack);
  EXPECT_TRUE(HudShown());
  At(0.5 + kSlack);
  EXPECT_FALSE(Shown(top_ui_) || Shown(controls_) || Shown(city_map_));
  // The bus takes x, z and rotation from the marker but keeps its own y; taking the marker's y as
  // well would lift it off its wheels.
  const glm::vec3 parked = bus_->transform().position();
  const glm::vec3 marker = park_point1_->transform().position();
  EXPECT_NEAR(parked.x, marker.x, 0.02f);
  EXPECT_NEAR(parked.z, marker.z, 0.02f);
  EXPECT_NEAR(parked.y, height, 0.05f) << "the marker stands higher than the bus";
  EXPECT_TRUE(SameRotation(bus_->transform().rotation(), park_point1_->transform().rotation()));
  EXPECT_FLOAT_EQ(Body().drag, 500.0f);

  At(2 - kSlack);
  EXPECT_FALSE(Vehicle().engineRunning);
  EXPECT_TRUE(Shown(camera1_));
  EXPECT_TRUE(Played(overlay_, "Overlay Off"));
  EXPECT_FALSE(HornOn());
  EXPECT_FALSE(Played(door_animator_, "open"));
  // Horn and door start together at 2 s; the horn lasts one second.
  At(2 + kSlack);
  EXPECT_TRUE(HornOn());
  EXPECT_TRUE(Played(door_animator_, "open"));
  At(3 - kSlack);
  EXPECT_TRUE(HornOn());
  At(3 + kSlack);
  EXPECT_FALSE(HornOn());

  // Control, engine and drag return at 9.5 s, but the HUD and the next stop wait until 11 s, so
  // for 1.5 s the bus can be driven without a HUD.
  At(9.5 + kSlack);
  EXPECT_TRUE(Vehicle().canControl);
  EXPECT_TRUE(Vehicle().engineRunning);
  EXPECT_FLOAT_EQ(Body().drag, drag);
  EXPECT_FALSE(Shown(passengers_) || Shown(stop1_marker_) || Shown(camera1_));
  At(11 - kSlack);
  EXPECT_FALSE(HudShown());
  EXPECT_FALSE(Shown(gas_station_) || Shown(trigger2_));
  At(11 + kSlack);
  EXPECT_TRUE(HudShown());
  EXPECT_TRUE(Shown(gas_station_) && Shown(trigger2_));
  EXPECT_FALSE(Shown(trigger1_));
  EXPECT_FALSE(Shown(stop2_) || Shown(finish_));
  EXPECT_EQ(prefs::Read(store(), prefs::SecondStop), 1);
}

TEST_F(Boarding, GasStationSoundsTheHornButOpensNoDoorAndRevealsTheFinish) {
  // Sets by hand what the first stop leaves behind: the flag at 1, the station and its trigger on
  // show. The first stop itself never ran, so its marker is still up for the check near the end.
  prefs::Write(store(), prefs::SecondStop, 1);
  gas_station_->SetActive(true);
  trigger2_->SetActive(true);
  EnterWithBus(*trigger2_);

  At(2 + kSlack);
  EXPECT_TRUE(HornOn());
  EXPECT_FALSE(Played(door_animator_, "open"));
  for (Passenger* passenger : OnShow<Passenger>()) EXPECT_FALSE(passenger->startMoving);
  At(2.5 - kSlack);
  EXPECT_FALSE(Played(gas_station_, "Gas Station"));
  At(2.5 + kSlack);
  EXPECT_TRUE(Played(gas_station_, "Gas Station"));
  // The horn runs from 2 to 3.5 s here, half a second longer than at the first stop, and the HUD
  // likewise returns at 11.5 s instead of 11.
  At(3.5 - kSlack);
  EXPECT_TRUE(HornOn());
  At(3.5 + kSlack);
  EXPECT_FALSE(HornOn());

  At(11.5 - kSlack);
  EXPECT_FALSE(HudShown());
  EXPECT_FALSE(Shown(stop2_) || Shown(finish_));
  At(11.5 + kSlack);
  EXPECT_TRUE(HudShown());
  EXPECT_TRUE(Shown(stop2_) && Shown(finish_));
  EXPECT_FALSE(Shown(gas_marker_) || Shown(camera2_) || Shown(trigger2_));
  EXPECT_TRUE(Shown(gas_station_));
  EXPECT_TRUE(Shown(stop1_marker_)) << "the first stop is not the gas station's to hide";
  EXPECT_EQ(prefs::Read(store(), prefs::SecondStop), 0);
}

// Only Career and Highway go on to a gas station; the other modes' triggers run once.
TEST_F(Boarding, OnlyCareerAndHighwayGoOnToTheGasStation) {
  struct Case {
    int mode;
    bool goes_on;
  };
  // 1 and 5 are Career and Highway, 6 and 4 are FreeDrive and Multiplayer.
  for (const Case& row : {Case{1, true}, Case{5, true}, Case{6, false}, Case{4, false}}) {
    SCOPED_TRACE("mode " + std::to_string(row.mode));
    Select(row.mode);
    // The rows share one scene, so each first undoes the last: flag cleared, second stop hidden,
    // first stop shown again.
    prefs::Write(store(), prefs::SecondStop, 0);
    gas_station_->SetActive(false);
    trigger2_->SetActive(false);
    stop1_marker_->SetActive(true);
    trigger1_->SetActive(true);
    // Takes the bus well away and lets physics see it there, so that the next move into the
    // trigger counts as a new entry.
    bus_->transform().SetPosition({-30, kRideHeight, 0});
    Steps(2);
    EnterWithBus(*trigger1_);
    At(11 + kSlack);
    EXPECT_EQ(Shown(gas_station_) && Shown(trigger2_), row.goes_on);
    EXPECT_EQ(prefs::Read(store(), prefs::SecondStop), row.goes_on ? 1 : 0);
    EXPECT_FALSE(Shown(stop1_marker_));
    EXPECT_TRUE(HudShown());
  }
}

TEST_F(Boarding, PassengersWalkToTheDoorAndVanishThere) {
  ASSERT_EQ(OnShow<Passenger>().size(), 3u);
  std::vector<float> start_distance;
  EnterWithBus(*trigger1_);
  At(2 + kSlack);
  const glm::vec3 door = door_->transform().position();
  for (Passenger* passenger : OnShow<Passenger>()) {
    EXPECT_TRUE(passenger->startMoving);
    EXPECT_LT(glm::length(passenger->doorPos - door), 1e-3f);
    EXPECT_TRUE(Played(&passenger->gameObject(), "walk"));
    start_distance.push_back(glm::length(passenger->transform().position() - door));
  }
  At(3 + kSlack);
  std::vector<Passenger*> walking = OnShow<Passenger>();
  ASSERT_EQ(walking.size(), 3u);
  // Index i must mean the same passenger in both lists, so this relies on OnShow keeping its order
  // and on nobody having vanished yet. From 2 s to 3 s is one second of walking, hence 1.5 units
  // nearer the door.
  for (size_t i = 0; i < walking.size(); ++i) {
    const glm::vec3 at = walking[i]->transform().position();
    EXPECT_NEAR(start_distance[i] - glm::length(at - door), 1.5f, 0.05f) << "1.5 units a second";
    const glm::vec3 facing = walking[i]->transform().forward();
    EXPECT_GT(glm::dot(facing, glm::normalize(door - at)), 0.999f);
  }
  At(6);
  EXPECT_TRUE(OnShow<Passenger>().empty()) << "every passenger steps in at the door";
  EXPECT_TRUE(Shown(passengers_)) << "they vanish at the door, not with their group";
}

// A trigger collider never meets the door's trigger: such a passenger would wait forever.
TEST_F(Boarding, APassengerTheDoorCannotMeetIsReported) {
  engine::log::ClearRecent();
  engine::GameObject& person = Object("Passenger 4", {8, 1, 35}, passengers_);
  // Inactive until the collider is a trigger and the body kinematic, so that Passenger starts with
  // the finished setup and reports on that.
  person.SetActive(false);
  person.AddComponent<engine::BoxCollider>().isTrigger = true;
  person.AddComponent<engine::Rigidbody>().isKinematic = true;
  person.AddComponent<Passenger>();
  person.SetActive(true);
  const std::vector<std::string> lines = engine::log::Recent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Bus Stop 1/Passengers/Passenger 4"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("solid"), std::string::npos) << lines[0];
}

// The board trigger and the finish both ignore whatever is not the player's bus.
TEST_F(Boarding, OnlyThePlayersBusSetsOffATrigger) {
  for (engine::GameObject* trigger : {trigger1_, finish_}) {
    SCOPED_TRACE(trigger->name());
    trigger->SetActive(true);
    // The car begins 5 units above the trigger and is moved in after a step, so it makes a real
    // entry instead of being created inside.
    engine::GameObject& car = Object("Car", trigger->transform().position() + glm::vec3(0, 5, 0));
    car.SetActive(false);
    car.set_tag("Traffic");
    car.AddComponent<engine::BoxCollider>().size = {2, 1.5f, 4};
    auto& body = car.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    car.SetActive(true);
    Steps(1);
    car.transform().SetPosition(trigger->transform().position());
    Steps(60);
    EXPECT_FALSE(Played(overlay_, "Overlay On"));
    EXPECT_TRUE(Vehicle().canControl);
    EXPECT_TRUE(HudShown());
    EXPECT_FALSE(Shown(win_menu_) || Shown(fail_menu_));
    // Removed, with a step to let it go, before the next round creates its own car at the other
    // trigger.
    world().Destroy(car);
    Steps(1);
  }
}

}  // namespace
