#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputAction.h"

namespace engine {

// Which keys (SDL key codes) and game-controller buttons (SDL controller button numbers) ask for
// each action. Read from content/input/bindings.json:
//   {"keys": {"throttle": ["Up", "W"], ...}, "gamepad": {"handbrake": ["a"], ...}}
// with SDL's key and button names. An action the file leaves out keeps its default keys; an
// empty list unbinds it.
struct KeyBindings {
  std::array<std::vector<int>, kInputActionCount> keys;
  std::array<std::vector<int>, kInputActionCount> buttons;

  static KeyBindings Defaults();
  const std::vector<int>& KeysOf(InputAction action) const {
    return keys[static_cast<size_t>(action)];
  }
  const std::vector<int>& ButtonsOf(InputAction action) const {
    return buttons[static_cast<size_t>(action)];
  }
  friend bool operator==(const KeyBindings&, const KeyBindings&) = default;
};

struct BindingsLoad {
  KeyBindings bindings;
  std::optional<std::string> fault;  // set when the file was refused; the bindings are defaults
};

// A missing file gives the defaults without a fault: a build may ship none.
BindingsLoad LoadKeyBindings(const std::filesystem::path& file);
BindingsLoad ParseKeyBindings(const std::string& json, const std::string& file_name);

// SDL's key code for a key name ("W", "Space", "Left Shift"), or nullopt. The common names are
// read without SDL, so a headless run that only reads its bindings never opens the library.
std::optional<int> KeyFromName(const std::string& name);
// SDL's controller button for a button name ("a", "leftshoulder"), or nullopt; read the same way.
std::optional<int> ButtonFromName(const std::string& name);

}  // namespace engine
