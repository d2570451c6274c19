// Pick-up levels played through their real scenes: boarding while the finger is down, the
// rating of a bus sent away, the overload blast, the fillers of the third bus and the win.
#include <gtest/gtest.h>

#include "OverloadFixture.h"
#include "minigames/overload/OverloadRules.h"
#include "minigames/overload/airportplayerscript.h"
#include "minigames/overload/explode.h"
#include "minigames/overload/playerscript.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Each test starts a level and then drives it from the console while reading the game's own state.
// Gamemanager is reached through its static Instance on each call and dereferenced unchecked, so
// Start has to come first.
class PickupLevel : public OverloadScene {
 protected:
  Gamemanager& manager() { return *Gamemanager::Instance; }
  // An index past the end of buslist gives nullptr, since the list holds only two buses when a
  // level is won before the third. The tests read index 0 as the bus being served.
  engine::GameObject* Bus(size_t k) {
    return k < manager().buslist.size() ? world().Resolve(manager().buslist[k]) : nullptr;
  }
  std::vector<playerscript*> Passengers() { return world().ComponentsOfType<playerscript>(); }
};

TEST_F(PickupLevel, CaptionAndCompletionEventOfTheFirstLevel) {
  Start(kFirstPickup);
  game_.Ok("frames 1");
  EXPECT_EQ(Caption(), "STOP 6");
  // Bus 1 takes 12, bus 2 (with 4 fillers for a crowd of 8) the rest: the crowd is gone as bus 2
  // reaches the end point, and the win comes at once, before the third bus.
  ASSERT_TRUE(AtStop());
  ASSERT_TRUE(BoardUntil(12));
  ASSERT_TRUE(AtStop());
  EXPECT_EQ(manager().buscount, 1);
  // The crowd starts at 20, so 8 are left after the first 12. The second bus has 12 seats, and
  // count opens at 12 - 8 = 4 because the fillers' seats are already taken.
  EXPECT_EQ(manager().count, 4);
  ASSERT_TRUE(BoardUntil(12));
  ASSERT_TRUE(Until([this] { return manager().won; }, 15));
  // Once a level is won or lost, buscount holds this marker, so it can no longer be read as the
  // number of buses gone.
  EXPECT_EQ(manager().buscount, Gamemanager::kDecided);
  EXPECT_EQ(manager().buslist.size(), 2u) << "the third bus never came";
  EXPECT_NE(world().FindByName("dancer"), nullptr) << "the celebrating character";
  EXPECT_EQ(game_.Ok("get object:winpanel"), "ok inactive");
  game_.Ok("advance 2.05");
  EXPECT_EQ(game_.Ok("get object:winpanel"), "ok active");
  const std::string events = game_.Run("events");
  EXPECT_NE(events.find("load_passenger_level_complete_1"), std::string::npos) << events;
}

TEST_F(PickupLevel, ABusSentAwayShowsItsRatingForTwoSeconds) {
  Start(kFirstPickup);
  ASSERT_TRUE(AtStop());
  // Nobody aboard a 12-seat bus: still "good" (12 - 17 < 0).
  game_.Ok("finger down");
  // The press needs a frame of its own before the lift. The bus then goes with count still at 0.
  game_.Ok("frames 1");
  game_.Ok("finger up");
  game_.Ok("frames 1");
  EXPECT_EQ(manager().lastrating, static_cast<int>(overload::Rating::Good));
  EXPECT_EQ(manager().count, 0);
  EXPECT_NE(world().FindByName("good"), nullptr);
  game_.Ok("advance 2.1");
  EXPECT_EQ(world().FindByName("good"), nullptr) << "the effect is gone after 2 s";
  // An empty bus still counts as one of the three.
  ASSERT_TRUE(AtStop());
  EXPECT_EQ(manager().buscount, 1);
}

TEST_F(PickupLevel, ALiftWithPassengersStillWalkingLetsThemSitAndTheBusLeavesHalfASecondLater) {
  Start(kFirstPickup);
  ASSERT_TRUE(AtStop());
  ASSERT_TRUE(BoardUntil(5));
  game_.Ok("frames 1");
  ASSERT_TRUE(manager().movebus);
  int walking = 0;
  for (playerscript* p : Passengers()) walking += p->movelastpos ? 1 : 0;
  // Without a walker at this moment, the later check that everyone reaches a seat would prove
  // nothing.
  ASSERT_GT(walking, 0) << "someone is still on the way to a seat";
  const glm::vec3 parked = Bus(0)->transform().position();
  // The two advances bracket the half second: 0.45 s must leave the bus parked, and 0.1 s more
  // must have moved it toward smaller x.
  game_.Ok("advance 0.45");
  EXPECT_EQ(Bus(0)->transform().position(), parked) << "still at the stop before 0.5 s";
  game_.Ok("advance 0.1");
  EXPECT_LT(Bus(0)->transform().position().x, parked.x) << "driving off after 0.5 s";
  ASSERT_TRUE(Until(
      [this] {
        for (playerscript* p : Passengers()) {
          if (p->movelastpos) return false;
        }
        return true;
      },
      5));
  EXPECT_EQ(manager().peoplereached, 5) << "every walker reached its seat";
}

TEST_F(PickupLevel, OnePassengerTooManyBlowsTheBusUpAndTheLevelReloadsThreeSecondsLater) {
  Start(kBigPickup);
  ASSERT_TRUE(AtStop());
  ASSERT_EQ(manager().Seats(), 25);
  game_.Ok("finger down");
  ASSERT_TRUE(Until([this] { return manager().overflow > 0; }, 10));
  game_.Ok("finger up");
  // count stops at the number of seats and the extra passenger goes into overflow, while
  // peoplereached goes on to 25 + 1 = 26.
  EXPECT_EQ(manager().count, 25);
  ASSERT_TRUE(Until([this] { return manager().createexplosion; }, 5));
  EXPECT_EQ(manager().peoplereached, 26) << "the 26th counts at the door";
  EXPECT_TRUE(manager().explodebool);
  EXPECT_FALSE(Gamemanager::menubool);
  const int loads = Loads();
  game_.Ok("frames 1");
  // The crowd collapses at once.
  ASSERT_FALSE(manager().peopledestroylist.empty());
  int dead = 0, crowd = 0;
  // Each child of the crowd is a root whose first child is the character. A collapsed character
  // has its script off and its body no longer kinematic, so physics can throw it.
  for (engine::GameObject* root : manager().Crowd()->children()) {
    engine::GameObject* character = root->child(0);
    ++crowd;
    dead += character->GetComponent<engine::Animator>()->GetBool("dead") ? 1 : 0;
    EXPECT_FALSE(character->GetComponent<playerscript>()->enabled());
    EXPECT_FALSE(character->GetComponent<engine::Rigidbody>()->isKinematic);
  }
  EXPECT_EQ(dead, crowd);
  explode* blast = world().ComponentsOfType<explode>().at(0);
  EXPECT_EQ(blast->thrown, 0);
  game_.Ok("advance 0.75");
  EXPECT_GT(blast->thrown, 0) << "bodies within 20 units thrown 0.7 s after the blast";
  EXPECT_EQ(game_.Ok("get object:boom"), "ok active");
  // One frame, 0.75 s and 2.2 s add up to just under 3 s, so the level must still be the same
  // load. The next 0.1 s crosses the limit.
  game_.Ok("advance 2.2");
  EXPECT_EQ(Loads(), loads) << "not before 3 s";
  game_.Ok("advance 0.1");
  EXPECT_EQ(Loads(), loads + 1);
  EXPECT_EQ(scenes().activeSceneIndex(), kBigPickup);
}

TEST_F(PickupLevel, TheThirdBusBringsFillersAndLoadingEveryoneLeftFillsItExactly) {
  Start(kFirstPickup);
  ASSERT_TRUE(AtStop());
  ASSERT_TRUE(BoardUntil(6));
  ASSERT_TRUE(AtStop());
  ASSERT_TRUE(BoardUntil(6));
  // This waits for the second departure instead of the next stop, because the fillers must be
  // aboard before the third bus parks. The crowd is then 20 - 6 - 6 = 8.
  ASSERT_TRUE(Until([this] { return manager().buscount == 2; }, 15));
  const int left = manager().CrowdSize();
  ASSERT_EQ(left, 8);
  EXPECT_EQ(manager().count, 12 - left) << "the fillers took their seats";
  EXPECT_EQ(Bus(0)->GetComponentsInChildren<airportplayerscript>().size(), 4u);
  ASSERT_TRUE(AtStop());
  game_.Ok("finger down");
  ASSERT_TRUE(Until([this] { return manager().CrowdSize() == 0; }, 10));
  // The finger stays down with nobody left to board, which must not push the full bus into
  // overflow.
  game_.Ok("advance 0.5");
  game_.Ok("finger up");
  EXPECT_EQ(manager().count, 12);
  EXPECT_EQ(manager().overflow, 0);
  ASSERT_TRUE(Until([this] { return manager().won; }, 10));
  EXPECT_EQ(manager().lastrating, static_cast<int>(overload::Rating::Insane));
}

TEST_F(PickupLevel, TheThirdBusLeavingWithPeopleStillWaitingLosesAndRetries) {
  Start(kFirstPickup);
  for (int bus = 0; bus < 3; ++bus) {
    ASSERT_TRUE(AtStop()) << "bus " << bus + 1;
    // One passenger per bus leaves 19 and then 18 waiting, more than the 12 seats, so no fillers
    // come and count starts from 0 each time. The third bus leaves 17 behind.
    ASSERT_TRUE(BoardUntil(1));
  }
  ASSERT_TRUE(Until([this] { return manager().lost; }, 15));
  EXPECT_EQ(manager().buscount, Gamemanager::kDecided);
  engine::GameObject* someone = manager().Crowd()->child(0)->child(0);
  EXPECT_TRUE(someone->GetComponent<engine::Animator>()->GetBool("loose"));
  const int loads = Loads();
  // The retry is due about 2 s after the loss: no new load at 1.9 s, exactly one by 2.1 s.
  game_.Ok("advance 1.9");
  EXPECT_EQ(Loads(), loads);
  game_.Ok("advance 0.2");
  EXPECT_EQ(Loads(), loads + 1);
}

}  // namespace
