/*
 * Turns device reports into state that the game can poll. Keys and pad buttons are kept in held
 * sets and matched to actions through the bindings; a new press also sets a flag that stays until
 * EndFrame. Pointers are stored as screen fractions and passed on in pixels, to the canvases for
 * clicks and, for one chosen pointer at a time, to the gesture recognizer. The screen size must
 * therefore be current before pointer calls arrive.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.15f;
constexpr float kGravity = 9.81f;  // m/s²

bool Contains(const std::vector<int>& codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

float DeadZone(float value) { return std::abs(value) < kStickDeadZone ? 0.0f : value; }

}  // namespace

Input::Input(World& world) : ui_(world) { SetScreenSize(screen_); }

void Input::SetScreenSize(glm::vec2 pixels) {
  screen_ = pixels;
  ui_.SetScreenSize(pixels);
  gestures_.SetScreenHeight(pixels.y);
}

void Input::KeyDown(int key) {
  // The flag set below outlives KeyUp, so a key tapped and released within one frame is still seen
  // as pressed.
  if (!keys_held_.insert(key).second) return;  // a key repeat
  for (int i = 0; i < kInputActionCount; ++i) {
    if (Contains(bindings_.keys[i], key)) pressed_[i] = true;
  }
}

void Input::KeyUp(int key) { keys_held_.erase(key); }

// Pressed flags and held pointers are left as they are; only keys, buttons and axes are reset.
void Input::ReleaseAll() {
  keys_held_.clear();
  buttons_held_.clear();
  axes_.fill(0.0f);
}

void Input::PadButton(int button, bool down) {
  if (!down) {
    buttons_held_.erase(button);
    return;
  }
  if (!buttons_held_.insert(button).second) return;
  for (int i = 0; i < kInputActionCount; ++i) {
    if (Contains(bindings_.buttons[i], button)) pressed_[i] = true;
  }
}

void Input::SetPadAxis(PadAxis axis, float value) {
  axes_[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

bool Input::Held(InputAction action) const { return KeyHeld(action) || ButtonHeld(action); }

bool Input::KeyHeld(InputAction action) const {
  const auto& bound = bindings_.keys[Index(action)];
  return std::any_of(keys_held_.begin(), keys_held_.end(),
                     [&](int key) { return Contains(bound, key); });
}

bool Input::ButtonHeld(InputAction action) const {
  const auto& bound = bindings_.buttons[Index(action)];
  return std::any_of(buttons_held_.begin(), buttons_held_.end(),
                     [&](int button) { return Contains(bound, button); });
}

float Input::PadAxisValue(PadAxis axis) const {
  const bool stick = axis == PadAxis::LeftX || axis == PadAxis::LeftY;
  // Values past the dead zone are not rescaled: 0.14 reads 0, while 0.2 stays 0.2.
  return stick ? DeadZone(Axis(axis)) : Axis(axis);
}

void Input::PointerDown(glm::vec2 screen, int pointer) {
  pointer_ = screen;
  held_[pointer] = screen;
  // A pointer down again without its lift lets go of what it held, clicking nothing.
  const bool over_ui = ui_.PointerDown(Pixels(screen), pointer);
  // A thumb resting on GAS leaves the swipes to a finger that lands on the scene.
  const bool again = swipe_pointer_ == pointer;
  // The followed pointer is kept unless it went down on the interface and this one did not.
  if (swipe_pointer_ && !again && !(swipe_over_ui_ && !over_ui)) return;
  // Ends the old drag at that finger's last position before the new one starts. The finger stays
  // in held_, so its moves and lift still reach the interface.
  if (swipe_pointer_ && !again) gestures_.Up(Pixels(held_[*swipe_pointer_]));
  swipe_pointer_ = pointer;
  swipe_over_ui_ = over_ui;
  gestures_.Down(Pixels(screen), over_ui);
}

void Input::PointerMove(glm::vec2 screen, int pointer) {
  pointer_ = screen;
  auto held = held_.find(pointer);
  // A pointer that is not down, such as a hovering mouse, only updates pointer_.
  if (held == held_.end()) return;
  held->second = screen;
  ui_.PointerMove(Pixels(screen), pointer);
  if (swipe_pointer_ == pointer) gestures_.Move(Pixels(screen));
}

std::optional<std::string> Input::PointerUp(glm::vec2 screen, std::string* clicked, int pointer) {
  pointer_ = screen;
  // A lift with no matching press does nothing more, so it cannot click or end a swipe.
  if (held_.erase(pointer) == 0) return std::nullopt;
  if (swipe_pointer_ == pointer) {
    swipe_pointer_.reset();
    gestures_.Up(Pixels(screen));
  }
  return ui_.PointerUp(Pixels(screen), clicked, pointer);
}

std::optional<glm::vec2> Input::PointerPosition(int pointer) const {
  auto held = held_.find(pointer);
  if (held == held_.end()) return std::nullopt;
  return held->second;
}

void Input::SetAcceleration(glm::vec3 metres_per_s2) { acceleration_ = metres_per_s2; }

float Input::Tilt() const {
  if (!acceleration_) return 0.0f;
  // Sideways gravity as a share of 1 g: 4.905 m/s² gives 0.5. A shake can exceed 1 g, hence the
  // clamp.
  return std::clamp(acceleration_->x / kGravity, -1.0f, 1.0f);
}

}  // namespace engine
