#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/GestureRecognizer.h"

namespace {

using engine::GestureRecognizer;
using engine::SwipeDirection;

TEST(GestureRecognizer, ClassifiesDragsByTheirMainAxisAndTheThreshold) {
  struct Case {
    glm::vec2 drag;  // pixels on a 1280x720 screen: the threshold is 108 px
    SwipeDirection expected;
  };
  const Case cases[] = {
      {{0, 0}, SwipeDirection::None},
      {{100, 0}, SwipeDirection::None},   // below 15% of the height
      {{108, 0}, SwipeDirection::None},   // exactly at it
      {{109, 0}, SwipeDirection::Right},  // just past it
      {{-200, 0}, SwipeDirection::Left},
      {{0, -200}, SwipeDirection::Up},  // toward the top of the screen
      {{0, 200}, SwipeDirection::Down},
      {{150, 100}, SwipeDirection::Right},  // the longer axis decides
      {{-100, 150}, SwipeDirection::Down},
      {{90, 90}, SwipeDirection::None},    // diagonal: each axis below the threshold
      {{200, 200}, SwipeDirection::Down},  // a tie goes vertical
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GestureRecognizer::Classify(c.drag, 720), c.expected)
        << "drag " << c.drag.x << "," << c.drag.y;
  }
  // The threshold follows the screen height, not its width.
  EXPECT_EQ(GestureRecognizer::Classify({200, 0}, 1440), SwipeDirection::None);
}

TEST(GestureRecognizer, DeliversStartMovesAndEndToSubscribers) {
  GestureRecognizer gestures;
  gestures.SetScreenHeight(720);
  std::vector<std::string> seen;
  const auto note = [&seen](const char* phase) {
    return [&seen, phase](const engine::SwipeEvent& e) {
      seen.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(e.position.x)) +
                     " " + std::to_string(static_cast<int>(e.direction)));
    };
  };
  gestures.OnSwipeStart(note("start"));
  gestures.OnSwipe(note("swipe"));
  gestures.OnSwipeEnd(note("end"));
  gestures.Down({100, 300}, false);
  gestures.Move({150, 300});
  gestures.Move({300, 310});
  gestures.Up({320, 310});
  const int none = static_cast<int>(SwipeDirection::None);
  const int right = static_cast<int>(SwipeDirection::Right);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "start 100 " + std::to_string(none), "swipe 150 " + std::to_string(none),
                      "swipe 300 " + std::to_string(right), "end 320 " + std::to_string(right)}));
  // Without a finger down, moves and releases are not gestures.
  seen.clear();
  gestures.Move({10, 10});
  gestures.Up({10, 10});
  EXPECT_TRUE(seen.empty());
}

TEST(GestureRecognizer, AHandlerMayUnsubscribeItselfAndOthersWhileItRuns) {
  GestureRecognizer gestures;
  int first = 0, second = 0;
  uint64_t second_id = 0;
  uint64_t first_id = 0;
  first_id = gestures.OnSwipeEnd([&](const engine::SwipeEvent&) {
    ++first;
    gestures.Unsubscribe(first_id);
    gestures.Unsubscribe(second_id);
  });
  second_id = gestures.OnSwipeEnd([&](const engine::SwipeEvent&) { ++second; });
  gestures.Down({0, 0}, false);
  gestures.Up({0, 500});
  gestures.Down({0, 0}, false);
  gestures.Up({0, 500});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

}  // namespace
