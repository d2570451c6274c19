#pragma once

#include <optional>
#include <string>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldValue.h"

namespace engine {

// Runs a scene binding from `from` (which resolves its target) with `argument`; returns the
// fault, naming `from`'s object, when the target is gone or the call throws.
std::optional<std::string> RunBinding(const Component& from, const OperationBinding& binding,
                                      const std::string& argument);

// A clickable control. A click runs the operation the scene binds to it, exactly as the
// automation console's `press` does. Its look tints the Image on the same object.
class Button : public Component {
 public:
  OperationBinding onClick;
  // Optional: a second action of the same click (open a panel as well), and what runs when a
  // finger goes down on the button and when it comes up again, wherever it is then (a horn
  // sounds while held, a pedal drives while held).
  OperationBinding alsoOnClick, onDown, onUp;
  bool interactable = true;
  Color normalColor;
  Color pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  // A finger is blunter than a mouse: small buttons take touches this far around them.
  float minTouchSize = 96.0f;  // canvas units, each side
  bool pressed = false;        // a finger or the mouse is down on it

  // The tint of its current look: disabled, pressed or normal.
  Color Tint() const;

  // Shown, interactable, and under no canvas group that blocks interaction.
  bool IsClickable() const;
  // Runs the binding; returns the fault when the target is gone or the call throws.
  std::optional<std::string> Click();
  std::optional<std::string> Down();
  std::optional<std::string> Up();

 private:
  std::optional<std::string> Run(const OperationBinding& binding);
};

}  // namespace engine
