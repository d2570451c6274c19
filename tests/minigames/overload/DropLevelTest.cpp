// Drop levels played through their real scenes: the caption, the empty bus leaving, the car
// spawner and a car hitting a passenger.
#include <gtest/gtest.h>

#include "OverloadFixture.h"
#include "core/Tags.h"
#include "minigames/overload/dropplayer.h"
#include "minigames/overload/movecar.h"
#include "minigames/overload/vehicle.h"
#include "platform/log/Log.h"

namespace {

class DropLevel : public OverloadScene {
 protected:
  // Dereferences the static pointer, so a drop level must have been loaded before the first call.
  dropmanager& manager() { return *dropmanager::calls; }
};

// Loads the scene by hand, because Start() would dismiss the panel this test wants to see.
// Pressing the button releases the bus and brings up the caption, whose 6 matches the passengers
// aboard.
TEST_F(DropLevel, WaitsBehindItsStartPanelOnEveryVisitAndReadsStopSix) {
  game_.Ok("load " + std::to_string(kFirstDrop));
  game_.Ok("frames 2");
  EXPECT_EQ(game_.Ok("get object:menupanel"), "ok active");
  EXPECT_FALSE(manager().movebus) << "the first bus stands where it was placed";
  EXPECT_EQ(manager().Aboard(), 6);
  game_.Ok("press dropmanager.menu");
  game_.Ok("frames 1");
  EXPECT_EQ(game_.Ok("get object:menupanel"), "ok inactive");
  EXPECT_TRUE(manager().movebus);
  EXPECT_EQ(Caption(), "STOP 6");
}

TEST_F(DropLevel, AnEmptyBusAtTheStopClosesItsDoorsAndLeavesHalfASecondLater) {
  Start(kFirstDrop);
  // Emptied before the bus arrives, so the half second runs from the moment it stands at the stop.
  for (engine::GameObject* passenger : manager().Container()->children()) {
    world().Destroy(*passenger);
  }
  ASSERT_TRUE(Until([this] { return manager().movepos; }, 10));
  EXPECT_FALSE(manager().lastpos);
  // The two advances bracket the delay: at about 0.45 s the bus must still stand, at about 0.55 s
  // it must be leaving.
  game_.Ok("advance 0.45");
  EXPECT_FALSE(manager().lastpos) << "still standing before 0.5 s";
  game_.Ok("advance 0.1");
  EXPECT_TRUE(manager().lastpos) << "leaving 0.5 s after it first stood empty";
  ASSERT_TRUE(Until([this] { return manager().buscount == 1; }, 10));
  EXPECT_EQ(manager().Aboard(), 8 - 2) << "the second bus comes full (6 seats)";
}

// Samples shortly before and after every due time. Counted from the start of the level, the checks
// fall at 2.9 s for no car, 3.1 and 5.9 s for one, 6.1 and 8.9 s for two, and 9.1 and 11.9 s for
// three.
TEST_F(DropLevel, ACarSpawnerWithAThreeSecondIntervalClonesACarEveryThreeSeconds) {
  Start(kLastDrop);
  movecar* spawner = world().ComponentsOfType<movecar>().at(0);
  EXPECT_FLOAT_EQ(spawner->totaltime, 3.0f);
  // The countdown runs from the scene's start, two frames before the level started.
  game_.Ok("advance 2.9");
  EXPECT_EQ(spawner->spawned, 0);
  // Each wait starts afresh in the frame the last one ran out: a frame's slack a car.
  for (int car = 1; car <= 3; ++car) {
    game_.Ok("advance 0.2");
    EXPECT_EQ(spawner->spawned, car) << "at " << 3 * car << " s";
    game_.Ok("advance 2.8");
    EXPECT_EQ(spawner->spawned, car);
  }
  for (vehicle* car : world().ComponentsOfType<vehicle>()) {
    EXPECT_TRUE(car->gameObject().CompareTag(tags::Car) ||
                car->gameObject().CompareTag(tags::Player));
    // The name is compared whole, so a clone has to keep its template's name without any suffix.
    const std::string& name = car->gameObject().name();
    EXPECT_TRUE(name == "car1" || name == "car2" || name == "car3" || name == "car4") << name;
  }
}

// A car template holding a car spawner would fill the road with spawners spawning spawners: it
// is never cloned, with one error naming it; and however fast a spawner runs, it keeps no more
// than its cap of cars about.
TEST_F(DropLevel, ACarTemplateHoldingASpawnerIsNeverClonedAndTheCarsAboutAreCapped) {
  Start(kLastDrop);
  movecar* spawner = world().ComponentsOfType<movecar>().at(0);
  ASSERT_GE(spawner->cars.size(), 2u);
  const engine::ObjectRef self_spawning = spawner->cars[0];
  const engine::ObjectRef plain = spawner->cars[1];
  engine::GameObject* car = world().Resolve(self_spawning);
  ASSERT_NE(car, nullptr);
  movecar& inside = car->AddComponent<movecar>();
  inside.cars = {self_spawning};
  inside.timer = 0.05f;
  spawner->cars = {self_spawning};
  spawner->totaltime = 0.05f;  // many cars a second
  engine::log::ClearRecent();
  game_.Ok("advance 5");
  EXPECT_EQ(spawner->spawned, 0);
  int errors = 0;
  for (const std::string& line : engine::log::Recent()) {
    if (line.find("\"" + car->name() + "\" holds a car spawner") != std::string::npos) ++errors;
  }
  EXPECT_EQ(errors, 1);

  // A plain car at the same pace, with its end of the road far off: the cap holds.
  engine::GameObject* end = world().FindByName("reachedpos", true);
  ASSERT_NE(end, nullptr);
  end->transform().SetPosition(glm::vec3(1e6f, 0.0f, 0.0f));
  spawner->cars = {plain};
  game_.Ok("advance 5");
  EXPECT_EQ(spawner->alive.size(), movecar::kMaxAliveCars);
  EXPECT_EQ(spawner->spawned, static_cast<int>(movecar::kMaxAliveCars));
}

TEST_F(DropLevel, ACarHittingAPassengerReloadsTheLevelOnce) {
  Start(kFirstDrop);
  // Holding all the time walks someone into a car sooner or later.
  game_.Ok("finger down");
  ASSERT_TRUE(Until([this] { return manager().hit; }, 60));
  // Taken at the moment of the hit, so the checks below count the reloads this hit causes.
  const int loads = Loads();
  const auto cars = world().FindAllWithTag(tags::Car);
  game_.Ok("frames 1");
  EXPECT_NE(world().FindByName("hit"), nullptr) << "the hit effect";
  game_.Ok("advance 0.6");
  EXPECT_EQ(Loads(), loads) << "not before 0.7 s";
  // Brings the time since the hit to a little over 0.75 s, past the 0.7 s delay. The further
  // second would reveal a second reload from another touched passenger.
  game_.Ok("advance 0.15");
  EXPECT_EQ(Loads(), loads + 1);
  game_.Ok("advance 1.0");
  EXPECT_EQ(Loads(), loads + 1) << "one reload, however many passengers were touched";
  game_.Ok("finger up");
}

TEST_F(DropLevel, PassengersWalkOnlyOnceABusHasStoodAtTheStop) {
  Start(kFirstDrop);
  game_.Ok("finger down");
  game_.Ok("advance 1.0");
  // The bus must still be on its way here; if it already stood at the stop, the loop below would
  // not show that holding is ignored until then.
  ASSERT_FALSE(manager().movepos);
  for (dropplayer* p : world().ComponentsOfType<dropplayer>()) EXPECT_FALSE(p->movefirstpos);
  // The finger has stayed down since the start, so arrival alone must set somebody walking,
  // without a new press.
  ASSERT_TRUE(Until(
      [this] {
        for (dropplayer* p : world().ComponentsOfType<dropplayer>()) {
          if (p->movefirstpos) return true;
        }
        return false;
      },
      10));
  game_.Ok("finger up");
}

}  // namespace
