#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace engine {

// A one-line text entry, such as the player's name. Clicking it gives it the focus; typed text
// goes to the focused field. It shows its text (or the placeholder while empty) in the Text on
// the same object.
class InputField : public Component {
 public:
  std::string text;
  std::string placeholder;
  int characterLimit = 0;  // characters, 0 for no limit
  bool interactable = true;
  bool focused = false;

  // Appends as much of `typed` as the limit allows.
  void TypeText(const std::string& typed);
  void Backspace();
  void LateUpdate() override;
  void OnDisable() override { focused = false; }
};

}  // namespace engine
