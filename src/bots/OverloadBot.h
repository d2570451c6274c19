#pragma once

#include <utility>
#include <vector>

namespace engine {
class Engine;
}

// Plays overload levels through their real scenes on a headless engine, with the one finger of
// the player: for the grading tool, the tests and the benchmark. Every run loads the level
// afresh with the game's dice reseeded, so the same schedule always plays the same way.
class OverloadBot {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr long kFrameLimit = 240L * kFramesPerSecond;  // no level lasts four minutes

  enum class Kind { None, Pickup, Drop };

  struct PickupRun {
    bool won = false, lost = false, exploded = false;
    std::vector<int> boarded;  // per bus sent away: passengers of the crowd it took
    std::vector<int> ratings;  // per bus: overload::Rating as int
    std::vector<int> seats;    // per bus that stood at the stop
    std::vector<int> fillers;  // per bus: seats taken by fillers when it arrived
    long frames = 0;
  };
  struct DropRun {
    bool won = false, lost = false;
    long hitFrame = -1;  // the frame a car hit a passenger
    long frames = 0;
    int passengers = 0;  // aboard the three buses together
  };
  // Frames [first, second) of a drop level with the finger up.
  using Pause = std::pair<long, long>;

  explicit OverloadBot(engine::Engine& game) : game_(game) {}

  // Loads the level, starts it as the start panel's button would, and says what kind it is.
  Kind Open(int build_index);
  // Holds for hold_frames[k] frames at bus k once it stands at the stop (at least one frame), and
  // plays until the level is decided, or (`stop_after` > 0) until bus `stop_after` (1-based) has
  // been sent away.
  PickupRun PlayPickup(int build_index, const std::vector<int>& hold_frames, int stop_after = 0);
  // Holds from the level start except during the pauses (sorted), until the level is decided or
  // `until_frame` is reached.
  DropRun PlayDrop(int build_index, const std::vector<Pause>& pauses,
                   long until_frame = kFrameLimit);

 private:
  void Finger(bool down);

  engine::Engine& game_;
  bool finger_ = false;
};
