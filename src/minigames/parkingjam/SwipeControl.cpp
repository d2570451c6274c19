/*
 * Logs the direction and position of each finished swipe while the component is enabled. A nonzero
 * subscription id marks the handler as attached, which keeps OnEnable from adding it twice.
 */
#include "minigames/parkingjam/SwipeControl.h"

#include <fmt/format.h>

#include "platform/input/GestureRecognizer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace {

const char* Name(engine::SwipeDirection direction) {
  switch (direction) {
    case engine::SwipeDirection::Left:
      return "left";
    case engine::SwipeDirection::Right:
      return "right";
    case engine::SwipeDirection::Up:
      return "up";
    case engine::SwipeDirection::Down:
      return "down";
    case engine::SwipeDirection::Other:
      return "other";
    case engine::SwipeDirection::None:
      // A gesture without a direction leaves the switch and is logged as a tap.
      break;
  }
  return "tap";
}

}  // namespace

void SwipeControl::OnEnable() {
  if (!services().input || subscription_) return;
  // The handler captures nothing, so it does not depend on this component's data.
  subscription_ = services().input->gestures().OnSwipeEnd([](const engine::SwipeEvent& swipe) {
    engine::log::Info(fmt::format("swipe: {} at {:.0f},{:.0f}", Name(swipe.direction),
                                  swipe.position.x, swipe.position.y));
  });
}

void SwipeControl::OnDisable() {
  if (services().input && subscription_) services().input->gestures().Unsubscribe(subscription_);
  // Cleared even without input, so the next OnEnable can subscribe again.
  subscription_ = 0;
}
