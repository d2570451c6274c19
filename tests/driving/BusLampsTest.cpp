/*
 * Drives the bus's indicator and headlight switches and checks both the mode flags and what the
 * lamps show over time. The parameterized suite plays a string of button presses, waits for the
 * lamps to catch up, then samples them frame by frame to sort each side into dark, blinking or
 * stuck on. The timing tests step simulated time to just before and just after each expected
 * change, so the order and length of the waits are part of what they check.
 */
#include <string>
#include <utility>
#include <vector>

#include "BusFixture.h"

namespace {

enum class Lamp { Dark, Blinking, StuckOn };

struct IndicatorCase {
  const char* name;
  std::string presses;  // L, R, A (hazard), half a second apart
  bool left, right, alert;
  // Checked apart from the flags, because hazard mode blinks both sides while the left and right
  // flags are false.
  Lamp leftLamps, rightLamps;
};

class BusLamps : public BusFixture, public testing::WithParamInterface<IndicatorCase> {
 protected:
  // A letter other than L, R or A presses nothing, so a typo in a case's string would shorten the
  // sequence without an error.
  void Press(char button) {
    if (button == 'L') busBehaviour->LeftIndicator();
    if (button == 'R') busBehaviour->RightIndicator();
    if (button == 'A') busBehaviour->AlertIndicator();
  }

  // What each lamp group does over one full on-off cycle and a little more.
  std::pair<Lamp, Lamp> Watch() {
    bool seen[2][2] = {};  // [group][lit]
    // A cycle is one second lit and one dark, 120 frames, so 140 frames catch both states wherever
    // in the cycle the watch begins.
    for (int frame = 0; frame < 140; ++frame) {
      seen[0][Shown(*leftLamps) ? 1 : 0] = true;
      seen[1][Shown(*rightLamps) ? 1 : 0] = true;
      Frames(1);
    }
    // Never lit is Dark, seen both ways is Blinking, lit in every frame is StuckOn. No case
    // expects StuckOn, so lamps that fail to go out show up as a mismatch.
    auto classify = [](const bool(&group)[2]) {
      if (!group[1]) return Lamp::Dark;
      return group[0] ? Lamp::Blinking : Lamp::StuckOn;
    };
    return {classify(seen[0]), classify(seen[1])};
  }
};

TEST_P(BusLamps, ModesAndLampsFollowThePresses) {
  const IndicatorCase& c = GetParam();
  for (char button : c.presses) {
    Press(button);
    Seconds(0.5);
  }
  EXPECT_EQ(busBehaviour->boolLeftIndicator, c.left);
  EXPECT_EQ(busBehaviour->boolRightIndicator, c.right);
  EXPECT_EQ(busBehaviour->boolAlertIndicator, c.alert);
  // A lamp switched off stays lit until its second runs out. Watching too early could catch that
  // remainder and report Blinking for a side that should be Dark.
  Seconds(1.0);  // the lamps follow within a second
  const auto [left, right] = Watch();
  EXPECT_EQ(left, c.leftLamps) << "left lamps";
  EXPECT_EQ(right, c.rightLamps) << "right lamps";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, BusLamps,
    testing::Values(
        IndicatorCase{"Left", "L", true, false, false, Lamp::Blinking, Lamp::Dark},
        IndicatorCase{"SameTwiceStops", "LL", false, false, false, Lamp::Dark, Lamp::Dark},
        IndicatorCase{"OtherSideSwitches", "LR", false, true, false, Lamp::Dark, Lamp::Blinking},
        IndicatorCase{"Hazard", "A", false, false, true, Lamp::Blinking, Lamp::Blinking},
        IndicatorCase{"HazardOff", "AA", false, false, false, Lamp::Dark, Lamp::Dark},
        IndicatorCase{"HazardThenIndicator", "AL", true, false, false, Lamp::Blinking, Lamp::Dark},
        IndicatorCase{"IndicatorThenHazard", "RA", false, false, true, Lamp::Blinking,
                      Lamp::Blinking},
        IndicatorCase{"OffAndOnAgain", "LLL", true, false, false, Lamp::Blinking, Lamp::Dark}),
    [](const testing::TestParamInfo<IndicatorCase>& param) { return param.param.name; });

class BusLampTiming : public BusFixture {};

// The checks fall at 0, 0.95, 1.05, 1.95 and 2.05 s, which pins each change to within 0.05 s of a
// whole second.
TEST_F(BusLampTiming, LampIsOnOneSecondThenOffOneSecond) {
  busBehaviour->LeftIndicator();
  EXPECT_TRUE(Shown(*leftLamps));
  Seconds(0.95);
  EXPECT_TRUE(Shown(*leftLamps));
  Seconds(0.1);
  EXPECT_FALSE(Shown(*leftLamps));
  Seconds(0.9);
  EXPECT_FALSE(Shown(*leftLamps));
  Seconds(0.1);
  EXPECT_TRUE(Shown(*leftLamps));
}

TEST_F(BusLampTiming, SwitchingOffLetsTheLitSecondRunOut) {
  busBehaviour->LeftIndicator();
  Seconds(0.5);
  busBehaviour->LeftIndicator();
  EXPECT_TRUE(Shown(*leftLamps));
  Seconds(0.55);
  EXPECT_FALSE(Shown(*leftLamps));
  Seconds(3.0);
  EXPECT_FALSE(Shown(*leftLamps));
}

// Off and on again inside one cycle must not leave two blinks fighting over the lamps: the lit
// second stays one second long.
TEST_F(BusLampTiming, QuickOffOnKeepsOneSteadyBlink) {
  // The presses at 1.5 s fall in the dark second. The 240 frames after them span two whole cycles,
  // so about 120 are lit whatever the phase, and an overlapping second blink would change the
  // count.
  busBehaviour->LeftIndicator();
  Seconds(1.5);
  busBehaviour->LeftIndicator();
  busBehaviour->LeftIndicator();
  int lit_frames = 0;
  for (int frame = 0; frame < 240; ++frame) {
    lit_frames += Shown(*leftLamps) ? 1 : 0;
    Frames(1);
  }
  EXPECT_NEAR(lit_frames, 120, 2);
}

// No time passes between a call and its checks: the headlights must switch within the call, with
// no blink cycle to wait for.
TEST_F(BusLampTiming, HeadLightsToggle) {
  busBehaviour->HeadLights();
  EXPECT_TRUE(busBehaviour->boolHeadLights);
  EXPECT_TRUE(Shown(*headLamps));
  busBehaviour->HeadLights();
  EXPECT_FALSE(busBehaviour->boolHeadLights);
  EXPECT_FALSE(Shown(*headLamps));
}

}  // namespace
