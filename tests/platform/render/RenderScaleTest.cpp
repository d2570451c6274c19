/*
 * Checks how a render scale is parsed, chosen from frame size and memory, and adjusted by measured
 * frame times. The scale tests share no state: each builds its own RenderScale. Frame times reach
 * it through Observe, which feeds whole measuring windows, and the tests then read the result back
 * through ScaleFor. Order matters within a test, since each step continues from the scale the last
 * one left.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/render/RenderScale.h"

namespace engine {
namespace {

// "nan" compares false with both ends of a range, and "0.5x" starts with a good number, so each
// can slip past a careless check.
TEST(RenderScaleTest, ParsesAutoOrAScaleInRangeAndNothingElse) {
  const struct {
    std::string text;
    std::optional<float> fixed;  // nullopt: automatic
    // Needed beside fixed, because both "auto" and rejected text leave that empty.
    bool valid;
  } cases[] = {
      {"auto", std::nullopt, true}, {"0.5", 0.5f, true}, {"1", 1.0f, true}, {"0.75", 0.75f, true},
      {"0.4", {}, false},           {"1.5", {}, false},  {"", {}, false},   {"half", {}, false},
      {"0.5x", {}, false},          {"nan", {}, false},  {"-1", {}, false},
  };
  for (const auto& c : cases) {
    const std::optional<RenderScale> parsed = RenderScale::Parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->automatic(), !c.fixed.has_value()) << c.text;
    if (c.fixed) {
      EXPECT_FLOAT_EQ(parsed->ScaleFor(2340, 1080), *c.fixed) << c.text;
    }
  }
}

// At 0.60, 2340x1080 becomes 1404x648, about 910,000 pixels, just under the 921,600 of 1280x720,
// which keeps full scale. 3840x2160 stops at 0.50 although that still leaves 1920x1080.
TEST(RenderScaleTest, TheDeviceChoiceKeepsTheThreeDPixelsWithinABudget) {
  const struct {
    int width, height, memory_mb;
    float scale;
  } cases[] = {
      {640, 360, 0, 1.0f},    {1280, 720, 0, 1.0f},   {1280, 720, 8192, 1.0f},
      {2340, 1080, 0, 0.60f}, {1920, 1080, 0, 0.65f}, {2340, 1080, 2048, 0.50f},
      {3840, 2160, 0, 0.50f}, {1080, 2340, 0, 0.60f},
  };
  for (const auto& c : cases) {
    RenderScale scale;
    scale.SetDeviceMemoryMB(c.memory_mb);
    EXPECT_NEAR(scale.ScaleFor(c.width, c.height), c.scale, 1e-4)
        << c.width << "x" << c.height << " with " << c.memory_mb << " MB";
  }
}

TEST(RenderScaleTest, TheTargetIsTheFrameTimesTheScale) {
  RenderScale scale;
  scale.SetFixed(0.5f);
  EXPECT_EQ(scale.TargetSize(2340, 1080), std::make_pair(1170, 540));
  scale.SetFixed(1.0f);
  EXPECT_EQ(scale.TargetSize(2340, 1080), std::make_pair(2340, 1080));
  scale.SetFixed(0.5f);
  // Half of one pixel would truncate to 0, so each side is held to at least 1.
  EXPECT_EQ(scale.TargetSize(1, 1), std::make_pair(1, 1)) << "never an empty target";
}

// Plays `windows` measuring windows of frames that each took `seconds`.
void Observe(RenderScale& scale, double seconds, int windows, int width = 2340, int height = 1080) {
  for (int i = 0; i < windows * RenderScale::kWindow; ++i)
    scale.ObserveFrame(seconds, width, height);
}

TEST(RenderScaleTest, SlowFramesLowerTheAutomaticScaleAndFastOnesRaiseItAgain) {
  RenderScale scale;
  const float start = scale.ScaleFor(2340, 1080);
  Observe(scale, 1.0 / 20, 1);
  const float slower = scale.ScaleFor(2340, 1080);
  EXPECT_LT(slower, start);
  // The start is 0.60 for this size, so the bound is 0.45, less a little float slack.
  EXPECT_GE(slower, start * 0.75f - 1e-4f) << "at most a quarter lower at once";
  Observe(scale, 1.0 / 10, 20);
  EXPECT_FLOAT_EQ(scale.ScaleFor(2340, 1080), RenderScale::kLowest) << "never below the lowest";
  // However long it sat at the lowest, a fast window answers at once.
  Observe(scale, 1.0 / 60, 1);
  EXPECT_GT(scale.ScaleFor(2340, 1080), RenderScale::kLowest);
  Observe(scale, 1.0 / 60, 20);
  EXPECT_FLOAT_EQ(scale.ScaleFor(2340, 1080), RenderScale::kHighest);
  // Frames near the target move nothing: no see-saw around it.
  Observe(scale, 1.0 / 60, 0);
  const float settled = scale.ScaleFor(2340, 1080);
  // The scale is still at its highest here, so this shows that frames of about 31 ms do not lower
  // it.
  Observe(scale, 1.0 / 32, 10);
  EXPECT_FLOAT_EQ(scale.ScaleFor(2340, 1080), settled);
}

TEST(RenderScaleTest, LoadFramesAndFixedScalesIgnoreTheFrameTime) {
  RenderScale scale;
  const float start = scale.ScaleFor(2340, 1080);
  Observe(scale, 2.0, 3);  // a scene load: seconds in one frame
  EXPECT_FLOAT_EQ(scale.ScaleFor(2340, 1080), start);
  scale.SetFixed(0.75f);
  Observe(scale, 1.0 / 5, 5);
  EXPECT_FLOAT_EQ(scale.ScaleFor(2340, 1080), 0.75f);
  // Leaving the fixed scale must bring back neither 0.75 nor any effect of the slow frames
  // observed meanwhile.
  scale.Apply(*RenderScale::Parse("auto"));
  EXPECT_TRUE(scale.automatic());
  EXPECT_FLOAT_EQ(scale.ScaleFor(2340, 1080), start) << "auto again starts from the device";
}

}  // namespace
}  // namespace engine
