#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/input/GestureRecognizer.h"
#include "platform/input/InputAction.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/UiEventSystem.h"

namespace engine {

class World;

enum class PadAxis { LeftX, LeftY, TriggerLeft, TriggerRight };

// The input layer: keys and controller buttons turned into actions, the pointers (the mouse and
// every finger on the screen, each held on its own button) with their clicks on the canvases and
// one finger's swipes, and the device tilt. Devices
// feed it (the SDL translation in a window, the console in headless runs); behaviours read it
// through their services. Pointer positions are screen fractions 0..1, origin top-left.
class Input {
 public:
  explicit Input(World& world);

  void SetScreenSize(glm::vec2 pixels);
  glm::vec2 screenSize() const { return screen_; }
  void SetBindings(KeyBindings bindings) { bindings_ = std::move(bindings); }
  const KeyBindings& bindings() const { return bindings_; }

  // SDL key codes (SDLK_*); a key already down is a repeat and presses nothing.
  void KeyDown(int key);
  void KeyUp(int key);
  // Lets go of every key and controller button (the window lost the focus: their releases will
  // not arrive).
  void ReleaseAll();
  void PadButton(int button, bool down);       // SDL game-controller button numbers
  void SetPadAxis(PadAxis axis, float value);  // sticks -1..1, triggers 0..1
  bool Held(InputAction action) const;
  // Held on the keyboard, or on the controller.
  bool KeyHeld(InputAction action) const;
  bool ButtonHeld(InputAction action) const;
  // Went down since the last EndFrame.
  bool Pressed(InputAction action) const { return pressed_[Index(action)]; }
  // A stick -1..1 with its dead zone taken out (a stick at rest never reads exactly 0), or a
  // trigger 0..1 as it is.
  float PadAxisValue(PadAxis axis) const;

  // Pointer `pointer` (the mouse and the console's finger are kMainPointer; each finger on a
  // touch screen has its own number) goes down, moves or lifts. Swipes follow one finger: the
  // first down, unless it went down on the user interface and another lands on the scene.
  static constexpr int kMainPointer = 0;
  void PointerDown(glm::vec2 screen, int pointer = kMainPointer);
  void PointerMove(glm::vec2 screen, int pointer = kMainPointer);
  // Returns the fault of a click whose binding failed.
  std::optional<std::string> PointerUp(glm::vec2 screen, std::string* clicked = nullptr,
                                       int pointer = kMainPointer);
  // Whether any pointer is down, or that one.
  bool PointerHeld() const { return !held_.empty(); }
  bool PointerHeld(int pointer) const { return held_.count(pointer) != 0; }
  // Where the last pointer to go down or move is (the mouse over the window too).
  glm::vec2 pointerPosition() const { return pointer_; }
  // Where a held pointer is; nothing once it is lifted.
  std::optional<glm::vec2> PointerPosition(int pointer) const;
  // Every pointer down, by number, where it is.
  const std::map<int, glm::vec2>& heldPointers() const { return held_; }

  // Accelerometer reading in m/s² where the device has one.
  void SetAcceleration(glm::vec3 metres_per_s2);
  // Sideways tilt -1..1 from the accelerometer; 0 (level) with no sensor.
  float Tilt() const;
  // A tilt sensor has reported: tilt steering can follow the device.
  bool HasTiltSensor() const { return acceleration_.has_value(); }

  GestureRecognizer& gestures() { return gestures_; }
  UiEventSystem& ui() { return ui_; }

  // Ends the frame's "pressed" edges; the engine calls it after each frame.
  void EndFrame() { pressed_.fill(false); }

 private:
  static size_t Index(InputAction action) { return static_cast<size_t>(action); }
  float Axis(PadAxis axis) const { return axes_[static_cast<size_t>(axis)]; }
  glm::vec2 Pixels(glm::vec2 screen) const { return screen * screen_; }

  UiEventSystem ui_;
  GestureRecognizer gestures_;
  KeyBindings bindings_ = KeyBindings::Defaults();
  glm::vec2 screen_{1280.0f, 720.0f};
  std::set<int> keys_held_;
  std::set<int> buttons_held_;
  std::array<bool, kInputActionCount> pressed_{};
  std::array<float, 4> axes_{};
  glm::vec2 pointer_{0.5f, 0.5f};
  std::map<int, glm::vec2> held_;     // screen fractions of every pointer down
  std::optional<int> swipe_pointer_;  // the one the gestures follow
  bool swipe_over_ui_ = false;        // it went down on the user interface
  std::optional<glm::vec3> acceleration_;
};

}  // namespace engine
