/*
 * Checks the counting of the win menu's cash labels on two levels: the arithmetic as a table over
 * the static ValueAt, and the running component in a small menu built by hand. The fixture wires
 * labels and sound while the menu is inactive and then switches it on, so enabling finds every
 * reference in place. Each test sets the level or the duration first, starts the counts, steps
 * frames or seconds, and reads the label texts back.
 */
#include <string>

#include "BusFixture.h"
#include "core/PrefKeys.h"
#include "driving/GameplayManager.h"
#include "driving/ScoreAnimation.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace {

struct ValueCase {
  int target;
  double elapsed, duration;
  int shown;
};

class BusScoreValue : public testing::TestWithParam<ValueCase> {};

TEST_P(BusScoreValue, RoundsTheLinearShareHalvesToEven) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(ScoreAnimation::ValueAt(c.target, c.elapsed, c.duration), c.shown)
      << c.target << " at " << c.elapsed << " of " << c.duration;
}

// The share is target * elapsed / duration: 1500 * 1.999 / 2 is 1499.25 and shows 1499. The four
// halves tell rounding to even from rounding up, which would give 3 for 2.5 and 1 for 0.5.
INSTANTIATE_TEST_SUITE_P(Shares, BusScoreValue,
                         testing::Values(ValueCase{5, 1, 2, 2},            // 2.5 -> 2
                                         ValueCase{7, 1, 2, 4},            // 3.5 -> 4
                                         ValueCase{1, 1, 2, 0},            // 0.5 -> 0
                                         ValueCase{3, 1, 2, 2},            // 1.5 -> 2
                                         ValueCase{1000, 0.5, 2, 250},     // plain share
                                         ValueCase{1500, 1.999, 2, 1499},  // not yet the target
                                         ValueCase{1500, 0, 2, 0},         // starts at 0
                                         ValueCase{1500, 3, 2, 1500},      // clamped above
                                         ValueCase{1500, -1, 2, 0},        // clamped below
                                         ValueCase{1500, 0, 0, 1500}));    // no duration

class BusScoreAnimation : public BusFixture {
 protected:
  void SetUp() override {
    BusFixture::SetUp();
    engine::GameObject& menu = world().CreateObject("Win Menu");
    menu.SetActive(false);
    // Looping over pointers to the fixture's own members lets one body fill all three references;
    // each then finds its object by id.
    for (engine::Ref<engine::Text>* label : {&lvl, &earned, &total}) {
      engine::GameObject& object = world().CreateObject("Label", &menu);
      object.AddComponent<engine::Text>();
      label->id = object.id();
    }
    engine::GameObject& sound_object = world().CreateObject("Count Sound", &menu);
    sound = &sound_object.AddComponent<engine::AudioSource>();
    sound->clip = "coin";
    animation = &menu.AddComponent<ScoreAnimation>();
    animation->lvlCash = lvl;
    animation->earnedCash = earned;
    animation->totalCash = total;
    animation->sound.id = sound_object.id();
    menu.SetActive(true);
  }

  std::string TextOf(const engine::Ref<engine::Text>& label) {
    return world().Resolve(label)->GetComponent<engine::Text>()->text;
  }
  // std::stoi throws on a text that doesn't start with a number, so this suits only labels that
  // have begun to count.
  int ValueOf(const engine::Ref<engine::Text>& label) { return std::stoi(TextOf(label)); }

  engine::Ref<engine::Text> lvl, earned, total;
  engine::AudioSource* sound = nullptr;
  ScoreAnimation* animation = nullptr;
};

TEST_F(BusScoreAnimation, CountsUpFromZeroToTheExactLevelPay) {
  GameplayManager::instance->currentLevel = 2;
  animation->StartLvlAnimation();
  EXPECT_EQ(TextOf(lvl), "0");
  EXPECT_EQ(animation->targetScore, 1500);
  EXPECT_TRUE(sound->isPlaying());
  int last = 0;
  // At 119 of 120 frames the share is 1500 * 119 / 120 = 1487.5, so the label must still be below
  // the target; a frame is worth 12.5 and the tolerance of 25 allows two.
  for (int frame = 0; frame < 119; ++frame) {
    Frames(1);
    const int value = ValueOf(lvl);
    EXPECT_GE(value, last) << "frame " << frame;
    EXPECT_LT(value, 1500) << "frame " << frame;
    last = value;
  }
  EXPECT_NEAR(last, 1500, 1500 / 60);  // one frame short of the end
  Frames(2);
  EXPECT_EQ(TextOf(lvl), "1500");
  Seconds(1);
  EXPECT_EQ(TextOf(lvl), "1500");
}

TEST_F(BusScoreAnimation, AMenuThatCountsAsItShowsPaysTheLevelPlayedNotTheNextOne) {
  GameplayManager::instance->currentLevel = 1;
  prefs::Write(prefs(), prefs::SelectedLevel, 2);  // the win has raised it already
  animation->playOnEnable = true;
  engine::GameObject& menu = animation->gameObject();
  // SetUp left the menu active, so it must go off and on again for playOnEnable to take effect.
  menu.SetActive(false);
  menu.SetActive(true);
  EXPECT_EQ(TextOf(total), "0");
  Seconds(2.1);
  // Level 1 pays 1000; counting from the stored level 2 would show 1500 here.
  EXPECT_EQ(TextOf(lvl), "1000");
  EXPECT_EQ(TextOf(earned), "1000");
  EXPECT_EQ(TextOf(total), "2000");
}

TEST_F(BusScoreAnimation, EachLabelCountsToItsOwnShare) {
  GameplayManager::instance->currentLevel = 0;
  animation->StartLvlAnimation();
  animation->StartEarnedAnimation();
  animation->StartTotalAnimation();
  Seconds(1.0);
  // Halfway through the 1000, where one frame adds about 8, hence the margin of 10.
  EXPECT_NEAR(ValueOf(total), 500, 10);
  Seconds(1.1);
  EXPECT_EQ(TextOf(lvl), "500");
  EXPECT_EQ(TextOf(earned), "500");
  EXPECT_EQ(TextOf(total), "1000");
}

TEST_F(BusScoreAnimation, NegativeDurationIsReportedAndShowsThePayAtOnce) {
  engine::GameObject& menu = world().CreateObject("Bad Menu");
  menu.SetActive(false);
  auto& bad = menu.AddComponent<ScoreAnimation>();
  // Set while the menu is inactive, because the value is checked and put to 0 as the menu comes
  // on.
  bad.animationDuration = -2;
  bad.lvlCash = lvl;
  menu.SetActive(true);
  EXPECT_EQ(bad.animationDuration, 0);
  bool reported = false;
  for (const std::string& line : engine::log::Recent()) {
    reported = reported || (line.find("Bad Menu") != std::string::npos &&
                            line.find("animationDuration") != std::string::npos);
  }
  EXPECT_TRUE(reported);
  bad.StartLvlAnimation();
  // No frame has passed: with a duration of 0 the whole target shows from the start.
  EXPECT_EQ(TextOf(lvl), "500");
}

}  // namespace
