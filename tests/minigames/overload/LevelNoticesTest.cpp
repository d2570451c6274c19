// What an overload level tells the player on screen: the seats still free in the bus at the
// stop, and why a lost level starts again, from the loss over the reload.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "OverloadFixture.h"
#include "minigames/overload/LossNotice.h"
#include "minigames/overload/SeatsLeft.h"

namespace {

class LevelNotices : public OverloadScene {
 protected:
  bool Shown(const std::string& name) {
    engine::GameObject* object = world().FindByName(name, true);
    return object && object->activeInHierarchy();
  }
  engine::Text* Message(const std::string& panel) {
    engine::GameObject* object = world().FindByPath("Canvas/" + panel + "/message");
    return object ? object->GetComponent<engine::Text>() : nullptr;
  }
  std::string Said(const std::string& panel) {
    engine::Text* text = Message(panel);
    return text ? text->text : "(no message)";
  }
  // The seats label agrees with the bus at the stop.
  bool SeatsAgree() {
    const Gamemanager& level = *Gamemanager::Instance;
    return Shown("seatsleft") &&
           Said("seatsleft") == SeatsLeft::Caption(level.Seats() - level.count);
  }
};

TEST_F(LevelNotices, TheSeatsLeftCountDownAtTheStopAndGoWithTheBus) {
  Start(kFirstPickup);
  game_.Ok("frames 5");
  EXPECT_FALSE(Shown("seatsleft")) << "nothing to count while the bus drives in";
  ASSERT_TRUE(AtStop());
  game_.Ok("frames 1");
  EXPECT_EQ(Said("seatsleft"), "SEATS LEFT: 12");
  EXPECT_EQ(Message("seatsleft")->color, (engine::Color{1, 1, 1, 1}));
  game_.Ok("finger down");
  ASSERT_TRUE(Until([this] { return Gamemanager::Instance->count >= 4 && SeatsAgree(); }, 10));
  ASSERT_TRUE(Until([this] { return Gamemanager::Instance->count >= 10 && SeatsAgree(); }, 10));
  EXPECT_NE(Message("seatsleft")->color, (engine::Color{1, 1, 1, 1})) << "few seats: red";
  game_.Ok("finger up");
  game_.Ok("frames 2");
  EXPECT_FALSE(Shown("seatsleft")) << "the bus is on its way";
  ASSERT_TRUE(AtStop());
  ASSERT_TRUE(Until([this] { return SeatsAgree(); }, 1)) << "the next bus's own seats";
}

TEST(SeatsLeftCaption, CountsFreeSeatsThenAsksForTheLift) {
  EXPECT_EQ(SeatsLeft::Caption(12), "SEATS LEFT: 12");
  EXPECT_EQ(SeatsLeft::Caption(1), "SEATS LEFT: 1");
  EXPECT_EQ(SeatsLeft::Caption(0), "BUS FULL - LIFT!");
}

struct Loss {
  const char* name;
  int level;
  std::string why;
  double reload;  // seconds from the loss to the reload
};

TEST_F(LevelNotices, ALostLevelSaysWhyUntilItHasStartedAgain) {
  const std::map<std::string, std::function<void()>> lose = {
      // Holding on at a full bus lets one passenger too many through the door.
      {"overload",
       [this] {
         ASSERT_TRUE(AtStop());
         game_.Ok("finger down");
         ASSERT_TRUE(Until([] { return Gamemanager::Instance->createexplosion; }, 15));
         game_.Ok("finger up");
       }},
      // Three buses sent off with one passenger each leave the rest of the crowd waiting.
      {"left behind",
       [this] {
         for (int bus = 0; bus < 3; ++bus) {
           ASSERT_TRUE(AtStop());
           ASSERT_TRUE(BoardUntil(1));
         }
         ASSERT_TRUE(Until([] { return Gamemanager::Instance->lost; }, 15));
       }},
      // Holding all the time walks someone into a car sooner or later.
      {"hit by a car", [this] {
         game_.Ok("finger down");
         ASSERT_TRUE(Until([] { return dropmanager::calls->hit; }, 60));
         game_.Ok("finger up");
       }}};
  for (const Loss& c : {Loss{"overload", kBigPickup, LossNotice::kOverloaded, 3.0},
                        Loss{"left behind", kFirstPickup, LossNotice::kLeftBehind, 2.0},
                        Loss{"hit by a car", kFirstDrop, LossNotice::kHitByCar, 0.7}}) {
    SCOPED_TRACE(c.name);
    Start(c.level);
    game_.Ok("frames 1");
    EXPECT_FALSE(Shown("lossnotice")) << "nothing to say before a loss";
    lose.at(c.name)();
    const int loads = Loads();
    game_.Ok("frames 1");
    EXPECT_TRUE(Shown("lossnotice"));
    EXPECT_EQ(Said("lossnotice"), c.why + "\n" + LossNotice::kTryAgain);
    ASSERT_TRUE(Until([&] { return Loads() > loads; }, c.reload + 0.2));
    game_.Ok("frames 2");
    EXPECT_TRUE(Shown("lossnotice")) << "still up over the level's new start";
    EXPECT_EQ(Said("lossnotice"), c.why + "\n" + LossNotice::kTryAgain);
    game_.Ok("advance " + std::to_string(LossNotice::kAfterReload));
    EXPECT_FALSE(Shown("lossnotice"));
  }
}

TEST_F(LevelNotices, ALossLeftForTheMenuIsNotToldOnTheNextVisit) {
  Start(kFirstDrop);
  game_.Ok("finger down");
  ASSERT_TRUE(Until([] { return dropmanager::calls->hit; }, 60));
  game_.Ok("finger up");
  game_.Ok("load UI");  // home before the reload
  game_.Ok("advance " + std::to_string(LossNotice::kReloadWithin + 1));
  Start(kFirstDrop);
  game_.Ok("frames 1");
  EXPECT_FALSE(Shown("lossnotice"));
}

}  // namespace
