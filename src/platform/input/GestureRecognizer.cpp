/*
 * Follows one drag from down to up and sends each moment to the subscribers of that phase. The
 * start point and the over-UI flag are fixed at the down and go out with every event. Direction is
 * worked out afresh each time from the start point, so a drag that comes back near it reads None
 * again.
 */
#include "platform/input/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

SwipeDirection GestureRecognizer::Classify(glm::vec2 drag, float screen_height) {
  const float along_x = std::abs(drag.x);
  const float along_y = std::abs(drag.y);
  // At a screen height of 720 the limit is about 108 pixels: a drag of (100, 30) is None, (120,
  // -40) is Right.
  if (std::max(along_x, along_y) <= kSwipeThreshold * screen_height) return SwipeDirection::None;
  // Equal lengths fall through to the vertical case, so (200, 200) is Down.
  if (along_x > along_y) return drag.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  return drag.y > 0 ? SwipeDirection::Down : SwipeDirection::Up;
}

void GestureRecognizer::Down(glm::vec2 pixel, bool over_ui) {
  tracking_ = true;
  over_ui_ = over_ui;
  start_ = pixel;
  Deliver(Phase::Start, pixel);
}

void GestureRecognizer::Move(glm::vec2 pixel) {
  if (tracking_) Deliver(Phase::Move, pixel);
}

void GestureRecognizer::Up(glm::vec2 pixel) {
  if (!tracking_) return;
  // Cleared before delivery, so end handlers already see tracking() as false.
  tracking_ = false;
  Deliver(Phase::End, pixel);
}

void GestureRecognizer::Unsubscribe(uint64_t id) {
  std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

uint64_t GestureRecognizer::Add(Phase phase, Handler handler) {
  subscribers_.push_back({next_id_, phase, std::move(handler)});
  return next_id_++;
}

void GestureRecognizer::Deliver(Phase phase, glm::vec2 pixel) {
  const SwipeEvent event{pixel, start_, Classify(pixel - start_, screen_height_), over_ui_};
  // Handlers may subscribe or unsubscribe: walk a copy of the ids, skipping those gone.
  std::vector<uint64_t> ids;
  for (const Subscriber& s : subscribers_) {
    if (s.phase == phase) ids.push_back(s.id);
  }
  for (uint64_t id : ids) {
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [id](const Subscriber& s) { return s.id == id; });
    if (it == subscribers_.end()) continue;
    // The copy also keeps the callable alive if the handler unsubscribes itself, which erases the
    // stored one.
    const Handler handler = it->handler;  // the vector may grow while it runs
    handler(event);
  }
}

}  // namespace engine
