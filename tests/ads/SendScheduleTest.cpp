#include <gtest/gtest.h>

#include <vector>

#include "ads/web/SendSchedule.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Plays `seconds` of frames from `start`; the collector takes a batch when `takes` says so.
// Returns the game times of the tries.
template <class Takes>
std::vector<double> Play(SendSchedule& schedule, double start, double seconds, bool batch_full,
                         Takes takes) {
  std::vector<double> tries;
  const long frames = static_cast<long>(seconds / kFrame + 0.5);
  for (long frame = 0; frame <= frames; ++frame) {
    const double now = start + static_cast<double>(frame) * kFrame;
    if (schedule.NextTry(batch_full) > now + 1e-9) continue;
    tries.push_back(now);
    schedule.Tried(now, takes(now));
  }
  return tries;
}

TEST(SendScheduleTest, AFailingCollectorIsTriedAfterWaitsThatDoubleUpToFiveMinutes) {
  SendSchedule schedule(5, 0);
  const auto never = [](double) { return false; };
  // A full batch goes at once, then waits 5, 10, 20 ... seconds.
  EXPECT_EQ(Play(schedule, 0, 10, true, never).size(), 2u);
  EXPECT_DOUBLE_EQ(schedule.retryWaitSeconds(), 10);

  SendSchedule hour(5, 0);
  const std::vector<double> tries = Play(hour, 0, 3600, true, never);
  const std::vector<double> expected_starts = {0, 5, 15, 35, 75, 155, 315, 615, 915};
  ASSERT_GE(tries.size(), expected_starts.size());
  for (size_t i = 0; i < expected_starts.size(); ++i) {
    // Each try falls on the first frame at or after its time: up to a frame late each.
    EXPECT_NEAR(tries[i], expected_starts[i], static_cast<double>(i + 1) * kFrame) << "try " << i;
  }
  EXPECT_EQ(tries.size(), 17u) << "an hour offline: a handful of tries, five minutes apart";
  EXPECT_DOUBLE_EQ(hour.retryWaitSeconds(), SendSchedule::kLongestWaitSeconds);
}

TEST(SendScheduleTest, TheCollectorTakingABatchOrTheNetworkComingBackEndsTheWait) {
  struct Case {
    const char* name;
    bool network_back;  // else the collector answers again at its next try
    double retry_at;    // the first try after 100 s of failures
  };
  const Case cases[] = {{"network back at 100 s", true, 100}, {"collector back", false, 155}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendSchedule schedule(5, 0);
    Play(schedule, 0, 100, true, [](double) { return false; });
    if (c.network_back) schedule.NetworkBack(100);
    const std::vector<double> tries =
        Play(schedule, 100 + kFrame / 2, 100, false, [](double) { return true; });
    ASSERT_FALSE(tries.empty());
    EXPECT_NEAR(tries[0], c.retry_at, 0.1);
    EXPECT_EQ(schedule.failuresInARow(), 0);
    // Healthy again: every sendSeconds, and a failure waits sendSeconds, not the old wait.
    ASSERT_GE(tries.size(), 2u);
    EXPECT_NEAR(tries[1] - tries[0], 5, kFrame);
    schedule.Tried(tries.back(), false);
    EXPECT_DOUBLE_EQ(schedule.retryWaitSeconds(), 5);
  }
}

// The network comes back while a send is on its way (the device saw it go and come back meanwhile):
// when that send then fails, the batch is tried again at once, not after the failure's wait.
TEST(SendScheduleTest, TheNetworkComingBackDuringAFailingTryIsNotLost) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "the try is taken" : "the try fails");
    SendSchedule schedule(600, 0);
    schedule.Trying();
    schedule.NetworkBack(1);
    schedule.Tried(2, taken);
    EXPECT_LE(schedule.NextTry(true), 2.0);
    EXPECT_EQ(schedule.failuresInARow(), 0);
    // Once only: the next failure waits its sendSeconds.
    schedule.Trying();
    schedule.Tried(3, false);
    EXPECT_DOUBLE_EQ(schedule.NextTry(true), 603);
  }
}

TEST(SendScheduleTest, AHealthyCollectorGetsAFullBatchAtOnceAndTheRestEverySendInterval) {
  SendSchedule schedule(5, 0);
  EXPECT_DOUBLE_EQ(schedule.NextTry(false), 5);
  EXPECT_DOUBLE_EQ(schedule.NextTry(true), 0);
  schedule.Tried(2, true);
  EXPECT_DOUBLE_EQ(schedule.NextTry(true), 2) << "the next full batch follows at once";
  EXPECT_DOUBLE_EQ(schedule.NextTry(false), 7);
  schedule.NetworkBack(3);
  EXPECT_DOUBLE_EQ(schedule.NextTry(false), 7) << "nothing was waiting";
}

}  // namespace
