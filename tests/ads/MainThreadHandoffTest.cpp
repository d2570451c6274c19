/*
 * Checks the queue that carries answers from worker threads to the main thread. Expect reserves a
 * ticket with a due time, Post delivers the answer for that ticket from whichever thread has it,
 * and Drain runs the answers due by the given time on the calling thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "ads/MainThreadHandoff.h"

namespace {

TEST(MainThreadHandoffTest, AnswersRunOnTheMainThreadAtTheirDueTimeNeverEarlier) {
  MainThreadHandoff handoff;
  const auto late = handoff.Expect(1.0);
  const auto soon = handoff.Expect(0.5);
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::thread worker([&] {
    handoff.Post(late, [&] {
      order.push_back(1);
      threads.push_back(std::this_thread::get_id());
    });
    handoff.Post(soon, [&] {
      order.push_back(2);
      threads.push_back(std::this_thread::get_id());
    });
  });
  // Both answers are certainly posted after the join, so the empty result at 0.4 is down to due
  // times and not to a slow thread.
  worker.join();
  handoff.Drain(0.4);
  EXPECT_TRUE(order.empty()) << "posted, but not due";
  // A due time equal to the drain time counts as due: 0.5 runs the second post, while the one due
  // at 1.0 waits.
  handoff.Drain(0.5);
  EXPECT_EQ(order, std::vector<int>{2});
  handoff.Drain(2.0);
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_EQ(threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));
  EXPECT_TRUE(handoff.Idle());
}

TEST(MainThreadHandoffTest, ADueAnswerIsWaitedForSoEveryRunSeesItOnTheSameFrame) {
  MainThreadHandoff handoff;
  const auto ticket = handoff.Expect(0);
  bool ran = false;
  std::thread slow_worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    handoff.Post(ticket, [&] { ran = true; });
  });
  // Called while the worker still sleeps, so Drain must block until the ticket's answer is posted;
  // returning early would leave ran false.
  handoff.Drain(0);
  EXPECT_TRUE(ran);
  slow_worker.join();
}

TEST(MainThreadHandoffTest, AnAnswerMayExpectTheNextOne) {
  MainThreadHandoff handoff;
  std::vector<int> order;
  const auto first = handoff.Expect(0);
  handoff.Post(first, [&] {
    order.push_back(1);
    // Takes a new ticket while Drain is still running the first answer, so Drain has to allow
    // Expect and Post from inside a callback. This one is due at 1, so Drain(0) leaves it.
    const auto second = handoff.Expect(1);
    handoff.Post(second, [&] { order.push_back(2); });
  });
  handoff.Drain(0);
  EXPECT_EQ(order, std::vector<int>{1});
  handoff.Drain(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
