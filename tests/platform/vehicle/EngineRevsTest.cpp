// The gearbox behind the engine's note: up through the gears on the way to the limit, each
// change dipping the revolutions, never hunting between two gears, and the throttle's slip.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/vehicle/EngineRevs.h"

namespace {

using engine::EngineRevs;

constexpr double kFrame = 1.0 / 60;

TEST(EngineRevsTest, UpThroughTheGearsWithADipAtEachChangeAndBackDownOnce) {
  EngineRevs revs;
  std::vector<int> gears = {revs.gear()};
  float highest = 0;
  // 0 to the limit in 20 s on the throttle, then back to a stop in 20 s off it.
  for (int i = 0; i <= 2400; ++i) {
    const bool up = i <= 1200;
    const float share = up ? i / 1200.0f : (2400 - i) / 1200.0f;
    const float before = revs.revs();
    const bool changed = revs.Step(share, up, kFrame);
    if (changed) gears.push_back(revs.gear());
    if (changed && up) {
      revs.Step(share, up, 0.3);  // the glide after the change
      EXPECT_LT(revs.revs(), before - 0.1f) << "a change up dips the revolutions";
    }
    highest = std::max(highest, revs.revs());
  }
  for (int i = 0; i < 60; ++i) revs.Step(0, false, kFrame);  // standing a second
  EXPECT_EQ(gears, (std::vector<int>{1, 2, 3, 4, 3, 2, 1}));
  EXPECT_LE(highest, 1.0f);
  EXPECT_NEAR(revs.revs(), 0.0f, 0.01f) << "standing, it idles";
}

TEST(EngineRevsTest, LiftingTheThrottleDropsTheRevolutionsBySlipAndTheyGlide) {
  EngineRevs revs;
  for (int i = 0; i < 120; ++i) revs.Step(0.5f, true, kFrame);
  const float pulling = revs.revs();
  revs.Step(0.5f, false, kFrame);
  EXPECT_LT(revs.revs(), pulling) << "it starts to fall";
  EXPECT_GT(revs.revs(), pulling - 0.02f) << "in a glide, not a jump";
  for (int i = 0; i < 120; ++i) revs.Step(0.5f, false, kFrame);
  EXPECT_NEAR(revs.revs() * (1 + EngineRevs::kSlip), pulling, 0.01f);
}

}  // namespace
