/*
 * Drives the clock by hand, frame by frame, to pin down how many physics steps fall due and how
 * scaled, unscaled and real time part ways.
 */
#include <gtest/gtest.h>

#include "platform/time/Clock.h"

namespace {

// Completes each due step at once, as a game loop would, and returns the total.
int StepsOver(engine::Clock& clock, int frames, double frame = 1.0 / 60.0) {
  int steps = 0;
  for (int i = 0; i < frames; ++i) {
    const int due = clock.BeginFrame(frame, frame);
    for (int s = 0; s < due; ++s) clock.CompleteFixedStep();
    steps += due;
  }
  return steps;
}

TEST(ClockTest, FiftyPhysicsStepsPerGameSecond) {
  struct Case {
    double scale;
    int frames;
    int steps;
  };
  // 120 frames at half speed are 2 s of real time but 1 s of game time, hence 50 steps.
  for (const Case c :
       {Case{1.0, 60, 50}, Case{0.5, 120, 50}, Case{0.0, 600, 0}, Case{2.0, 30, 50}}) {
    engine::Clock clock;
    clock.SetTimeScale(c.scale);
    EXPECT_EQ(StepsOver(clock, c.frames), c.steps) << "scale " << c.scale;
    EXPECT_NEAR(clock.unscaledTime(), c.frames / 60.0, 1e-9);
    EXPECT_NEAR(clock.time(), c.frames / 60.0 * c.scale, 1e-9);
  }
}

TEST(ClockTest, LongFramesAreClippedAndStepsCapped) {
  engine::Clock clock;
  const int due = clock.BeginFrame(5.0, 5.0);
  EXPECT_LE(due, engine::Clock::kMaxStepsPerFrame);
  EXPECT_DOUBLE_EQ(clock.deltaTime(), engine::Clock::kMaxFrame);
  EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 5.0);
}

TEST(ClockTest, NegativeTimeScaleIsZero) {
  engine::Clock clock;
  clock.SetTimeScale(-1);
  EXPECT_EQ(clock.timeScale(), 0);
}

}  // namespace
