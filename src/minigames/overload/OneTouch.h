#pragma once

namespace engine {
class Input;
}

namespace overload {

// The mini-game's only control: any finger anywhere (the mouse button in a window) held down.
// Each behaviour samples it once a frame and sees the same press and lift edges as every other
// behaviour sampled in that frame.
class OneTouch {
 public:
  // Reads the pointer; a missing input layer reads as no finger.
  void Sample(const engine::Input* input);
  // Starts from the current state without an edge (a behaviour that appears mid-hold).
  void Reset(const engine::Input* input);

  bool held() const { return held_; }
  bool pressed() const { return pressed_; }  // went down since the last sample
  bool lifted() const { return lifted_; }    // came up since the last sample

 private:
  bool held_ = false;
  bool pressed_ = false;
  bool lifted_ = false;
};

}  // namespace overload
