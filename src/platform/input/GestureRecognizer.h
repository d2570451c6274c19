#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

enum class SwipeDirection { None, Left, Right, Up, Down, Other };

// One moment of a single-finger drag. Positions are screen pixels, origin top-left, y down;
// "up" is toward the top of the screen.
struct SwipeEvent {
  glm::vec2 position{0.0f};  // where the finger is now
  glm::vec2 start{0.0f};     // where it went down
  // None until the drag is longer than the swipe threshold along its main axis.
  SwipeDirection direction = SwipeDirection::None;
  bool overUi = false;  // the drag began on a user-interface element
};

// The touch-gesture kit: turns a finger's down, moves and up into swipe start, swipe and swipe
// end events for its subscribers. A drag is a swipe once it runs longer than 15% of the screen
// height along its main (longer) axis; shorter ones end as taps with direction None.
class GestureRecognizer {
 public:
  using Handler = std::function<void(const SwipeEvent&)>;
  static constexpr float kSwipeThreshold = 0.15f;  // fraction of the screen height

  static SwipeDirection Classify(glm::vec2 drag_pixels, float screen_height);

  void SetScreenHeight(float pixels) { screen_height_ = pixels; }
  void Down(glm::vec2 pixel, bool over_ui);
  void Move(glm::vec2 pixel);
  void Up(glm::vec2 pixel);
  bool tracking() const { return tracking_; }

  // Subscriptions return an id for Unsubscribe; a handler may unsubscribe while it runs.
  uint64_t OnSwipeStart(Handler handler) { return Add(Phase::Start, std::move(handler)); }
  uint64_t OnSwipe(Handler handler) { return Add(Phase::Move, std::move(handler)); }
  uint64_t OnSwipeEnd(Handler handler) { return Add(Phase::End, std::move(handler)); }
  void Unsubscribe(uint64_t id);

 private:
  enum class Phase { Start, Move, End };
  struct Subscriber {
    uint64_t id;
    Phase phase;
    Handler handler;
  };
  uint64_t Add(Phase phase, Handler handler);
  void Deliver(Phase phase, glm::vec2 pixel);

  std::vector<Subscriber> subscribers_;
  uint64_t next_id_ = 1;
  float screen_height_ = 720.0f;
  bool tracking_ = false;
  bool over_ui_ = false;
  glm::vec2 start_{0.0f};
};

}  // namespace engine
