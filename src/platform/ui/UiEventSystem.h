#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>

#include "platform/scene/ObjectRef.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Button;
class GameObject;
class InputField;
class Slider;
class World;

// What a point on the screen meets: the topmost element that takes clicks there, and the
// button or input field that would handle a click (itself or its nearest owner above it).
struct UiHit {
  GameObject* target = nullptr;  // topmost raycast target, even when it does nothing
  Button* button = nullptr;      // clickable button handling the click, if any
  InputField* field = nullptr;   // interactable input field handling the click, if any
  Slider* slider = nullptr;      // draggable slider under the point, if any
  UiRect slider_rect;            // its track, pixels
  std::string blocked_by;        // path of the target when nothing handles the click
};

// Clicks and touches on the canvases. A press on a button shows its pressed look; releasing it
// over the same button runs its binding through Button::Click, exactly as the console's `press`.
// Each pointer (the mouse, every finger) holds its own button or slider: GAS under one thumb
// while the other steers.
// Clicks take the topmost raycast target: images, buttons, input fields and canvas groups that
// block raycasts (a full-screen panel under a group stops clicks to what lies beneath).
class UiEventSystem {
 public:
  explicit UiEventSystem(World& world) : world_(world) {}

  void SetScreenSize(glm::vec2 pixels) { screen_ = pixels; }
  glm::vec2 screenSize() const { return screen_; }

  UiHit HitTest(glm::vec2 pixel) const;
  // Where the shown element named `name` (its object's name, or its path) is on the screen this
  // frame, pixels; the topmost one when several match. Nothing when none is shown (faded out
  // to nothing counts as not shown).
  std::optional<UiRect> Locate(const std::string& name) const;
  // True when the press landed on a user-interface element (the scene behind should ignore it).
  // A pointer pressed again without its lift lets go of what it held, clicking nothing.
  bool PointerDown(glm::vec2 pixel, int pointer = 0);
  // A held finger moving: drags the slider it went down on.
  void PointerMove(glm::vec2 pixel, int pointer = 0);
  // Returns the fault of a click whose binding failed; `clicked` names what was clicked.
  std::optional<std::string> PointerUp(glm::vec2 pixel, std::string* clicked = nullptr,
                                       int pointer = 0);
  // The pointer holding the button on `object` down, if one does.
  std::optional<int> PointerOn(const GameObject& object) const;

  // Whether that pointer holds a button down.
  bool HoldsAButton(int pointer) const { return PressedButton(pointer) != nullptr; }

  InputField* focused() const;
  void Focus(InputField* field);

 private:
  struct SliderDrag {
    ObjectRef slider;  // the slider a finger went down on
    UiRect track;      // pixels
  };
  Button* PressedButton(int pointer) const;
  // Lets go of the button `pointer` holds; another pointer on it keeps it pressed.
  Button* Release(int pointer);
  void Drag(const SliderDrag& drag, glm::vec2 pixel);
  World& world_;
  glm::vec2 screen_{1280.0f, 720.0f};
  std::map<int, ObjectRef> pressed_;  // by pointer
  std::map<int, SliderDrag> dragged_;
  ObjectRef focused_;
};

}  // namespace engine
