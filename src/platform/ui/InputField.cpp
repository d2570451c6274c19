/*
 * Edits the field's text by characters rather than bytes and mirrors it into the label in
 * LateUpdate, with a bar while focused.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace engine {

void InputField::TypeText(const std::string& typed) {
  if (characterLimit <= 0) {
    text += typed;
    return;
  }
  // With a limit of 10 and 8 characters held, room is 2; text past the limit gives 0 instead of
  // wrapping below zero.
  const size_t room =
      static_cast<size_t>(characterLimit) - std::min<size_t>(Utf8Length(text), characterLimit);
  text += typed.substr(0, Utf8Prefix(typed, room));
}

void InputField::Backspace() {
  const size_t length = Utf8Length(text);
  if (length > 0) text.erase(Utf8Prefix(text, length - 1));
}

void InputField::LateUpdate() {
  Text* label = gameObject().GetComponent<Text>();
  if (!label) return;
  label->text = text.empty() && !focused ? placeholder : text + (focused ? "|" : "");
}

}  // namespace engine
