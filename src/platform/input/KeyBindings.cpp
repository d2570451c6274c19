/*
 * Builds the table of key and button codes for each action, from built-in defaults and an optional
 * JSON file. Loading reads the text, parsing checks its shape, and each section then replaces the
 * lists of the actions it names, with names turned into codes by the lookups. A file is taken
 * whole or not at all: the first fault discards what was read and returns the defaults with a
 * message. Names are looked up in local tables first, and SDL is asked only for the rest.
 */
#include "platform/input/KeyBindings.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/file/JsonLimits.h"
#include "platform/file/TextFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct DefaultBinding {
  InputAction action;
  std::vector<SDL_Keycode> keys;
  std::vector<SDL_GameControllerButton> buttons;
};

// Built once, on the first call, and shared by reference afterwards. Throttle, brake and steering
// have no controller button by default.
const std::vector<DefaultBinding>& DefaultTable() {
  static const std::vector<DefaultBinding> table = {
      {InputAction::Throttle, {SDLK_UP, SDLK_w}, {}},
      {InputAction::Brake, {SDLK_DOWN, SDLK_s}, {}},
      {InputAction::SteerLeft, {SDLK_LEFT, SDLK_a}, {}},
      {InputAction::SteerRight, {SDLK_RIGHT, SDLK_d}, {}},
      {InputAction::Handbrake, {SDLK_SPACE}, {SDL_CONTROLLER_BUTTON_A}},
      {InputAction::Horn, {SDLK_h}, {SDL_CONTROLLER_BUTTON_B}},
      {InputAction::Lights, {SDLK_l}, {SDL_CONTROLLER_BUTTON_Y}},
      {InputAction::IndicatorLeft, {SDLK_q}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}},
      {InputAction::IndicatorRight, {SDLK_e}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}},
      {InputAction::Hazard, {SDLK_x}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}},
      {InputAction::Camera, {SDLK_c}, {SDL_CONTROLLER_BUTTON_X}},
      // A phone's back gesture arrives as "AC Back".
      {InputAction::Pause, {SDLK_ESCAPE, SDLK_p, SDLK_AC_BACK}, {SDL_CONTROLLER_BUTTON_START}},
  };
  return table;
}

// SDL folds case in names for ASCII letters only, whatever the locale.
int AsciiLower(char c) {
  // The unsigned cast keeps bytes above 127 from turning negative. 'W' (87) becomes 87 + 32 = 119,
  // which is 'w'; bytes outside A to Z pass unchanged.
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

bool SameName(std::string_view a, std::string_view b) {
  // Passing both ends makes the lengths count too, so "F1" does not match "F10".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Every controller button SDL names, so that reading a bindings file never opens SDL itself.
constexpr std::pair<std::string_view, SDL_GameControllerButton> kButtonNames[] = {
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"guide", SDL_CONTROLLER_BUTTON_GUIDE},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"leftstick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"rightstick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"dpup", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpdown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpleft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpright", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"misc1", SDL_CONTROLLER_BUTTON_MISC1},
    {"paddle1", SDL_CONTROLLER_BUTTON_PADDLE1},
    {"paddle2", SDL_CONTROLLER_BUTTON_PADDLE2},
    {"paddle3", SDL_CONTROLLER_BUTTON_PADDLE3},
    {"paddle4", SDL_CONTROLLER_BUTTON_PADDLE4},
    {"touchpad", SDL_CONTROLLER_BUTTON_TOUCHPAD},
};

// SDL's names of the keys a bindings file is likely to use; any other goes to SDL.
constexpr std::pair<std::string_view, SDL_Keycode> kKeyNames[] = {
    {"Up", SDLK_UP},
    {"Down", SDLK_DOWN},
    {"Left", SDLK_LEFT},
    {"Right", SDLK_RIGHT},
    {"Space", SDLK_SPACE},
    {"Escape", SDLK_ESCAPE},
    {"Return", SDLK_RETURN},
    {"Tab", SDLK_TAB},
    {"Backspace", SDLK_BACKSPACE},
    {"Delete", SDLK_DELETE},
    {"Insert", SDLK_INSERT},
    {"Home", SDLK_HOME},
    {"End", SDLK_END},
    {"PageUp", SDLK_PAGEUP},
    {"PageDown", SDLK_PAGEDOWN},
    {"Left Shift", SDLK_LSHIFT},
    {"Right Shift", SDLK_RSHIFT},
    {"Left Ctrl", SDLK_LCTRL},
    {"Right Ctrl", SDLK_RCTRL},
    {"Left Alt", SDLK_LALT},
    {"Right Alt", SDLK_RALT},
    {"AC Back", SDLK_AC_BACK},
    {"Keypad 0", SDLK_KP_0},
    {"Keypad Enter", SDLK_KP_ENTER},
    {"F1", SDLK_F1},
    {"F2", SDLK_F2},
    {"F3", SDLK_F3},
    {"F4", SDLK_F4},
    {"F5", SDLK_F5},
    {"F6", SDLK_F6},
    {"F7", SDLK_F7},
    {"F8", SDLK_F8},
    {"F9", SDLK_F9},
    {"F10", SDLK_F10},
    {"F11", SDLK_F11},
    {"F12", SDLK_F12},
};

// Reads one section ("keys" or "gamepad") into `lists`; returns the first fault.
std::optional<std::string> ReadSection(const Json& root, const char* section,
                                       std::optional<int> (*lookup)(const std::string&),
                                       const char* what,
                                       std::array<std::vector<int>, kInputActionCount>& lists) {
  // A section left out is no fault: the lists keep what the caller put in them.
  if (!root.contains(section)) return std::nullopt;
  const Json& table = root[section];
  if (!table.is_object()) return fmt::format("\"{}\": expected an object of action lists", section);
  for (const auto& [name, names] : table.items()) {
    const auto action = ActionFromName(name);
    if (!action) return fmt::format("\"{}.{}\": unknown action", section, name);
    if (!names.is_array()) {
      return fmt::format("\"{}.{}\": expected an array of {} names", section, name, what);
    }
    // Codes are gathered aside so that a bad entry leaves this action's list alone. Actions read
    // earlier in the section have already been replaced by then, so the caller must drop `lists`
    // when a fault comes back.
    std::vector<int> codes;
    for (const Json& entry : names) {
      // The type is checked first because get<std::string> throws on anything but a string. A
      // number or null thus ends in the same fault as an unknown name.
      const auto code = entry.is_string() ? lookup(entry.get<std::string>()) : std::nullopt;
      if (!code) {
        return fmt::format("\"{}.{}\": {} is not a {} name", section, name, JsonGlimpse(entry),
                           what);
      }
      codes.push_back(*code);
    }
    // Replaces the list rather than adding to it: "throttle": ["W"] drops the default Up key.
    // Nothing checks for a key bound to two actions; pressing it sets off both.
    lists[static_cast<size_t>(*action)] = std::move(codes);
  }
  return std::nullopt;
}

}  // namespace

// Table names match in any letter case, so "LeftShoulder" works as well as "leftshoulder".
std::optional<int> ButtonFromName(const std::string& name) {
  for (const auto& [known, code] : kButtonNames) {
    if (SameName(name, known)) return static_cast<int>(code);
  }
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return static_cast<int>(button);
}

std::optional<int> KeyFromName(const std::string& name) {
  // One ASCII character is its own key code, a letter in lower case (as SDL has it).
  if (name.size() == 1 && name[0] != '\0' && static_cast<unsigned char>(name[0]) < 0x80) {
    // "W" gives 119, the same value as SDLK_w, and "5" gives 53. The test above keeps out the NUL
    // character and the bytes of non-ASCII text, which go on to the lookups below.
    return AsciiLower(name[0]);
  }
  for (const auto& [known, code] : kKeyNames) {
    if (SameName(name, known)) return static_cast<int>(code);
  }
  // Reached by names outside the table, which SDL resolves itself; SDLK_UNKNOWN is its answer for
  // no such key.
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) return std::nullopt;
  return static_cast<int>(key);
}

// Lists are placed by the enum's numeric value, so the order of InputAction and kInputActionCount
// must agree with the arrays. An action with no row in the table would start unbound.
KeyBindings KeyBindings::Defaults() {
  KeyBindings bindings;
  for (const DefaultBinding& entry : DefaultTable()) {
    const auto index = static_cast<size_t>(entry.action);
    bindings.keys[index].assign(entry.keys.begin(), entry.keys.end());
    for (SDL_GameControllerButton button : entry.buttons) {
      bindings.buttons[index].push_back(static_cast<int>(button));
    }
  }
  return bindings;
}

BindingsLoad ParseKeyBindings(const std::string& json, const std::string& file_name) {
  // Every refusal goes through here, so a fault always comes with complete defaults and never with
  // half-read bindings.
  const auto refuse = [&](const std::string& why) {
    return BindingsLoad{KeyBindings::Defaults(),
                        fmt::format("{}: {}; using the default keys", file_name, why)};
  };
  // Comes before the parse, so that text refused for its nesting is never built into a tree.
  if (auto deep = JsonTooDeep(json)) return refuse(*deep);
  // The last argument turns exceptions off; bad syntax gives a discarded value instead, tested
  // next.
  const Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded()) return refuse("not valid JSON");
  if (!root.is_object()) return refuse("expected an object with \"keys\" and \"gamepad\"");
  for (const auto& [section, value] : root.items()) {
    // A misspelt section such as "key" is reported here; otherwise it would be passed over and the
    // defaults kept without a word. An empty object passes and gives the plain defaults.
    if (section != "keys" && section != "gamepad") {
      return refuse(fmt::format("\"{}\": unknown section (expected keys or gamepad)", section));
    }
  }
  // The sections are laid over the defaults, which is how an action the file does not mention
  // keeps its keys.
  BindingsLoad load{KeyBindings::Defaults(), std::nullopt};
  if (auto fault = ReadSection(root, "keys", KeyFromName, "key", load.bindings.keys)) {
    return refuse(*fault);
  }
  if (auto fault = ReadSection(root, "gamepad", ButtonFromName, "controller button",
                               load.bindings.buttons)) {
    return refuse(*fault);
  }
  return load;
}

BindingsLoad LoadKeyBindings(const std::filesystem::path& file) {
  // Taking an error code keeps exists() from throwing. A path that cannot be examined also answers
  // false, and so gives the defaults without a fault.
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return {KeyBindings::Defaults(), std::nullopt};
  std::string text;
  // The fault already starts with the file's name, so it is passed on as it is.
  if (auto fault = ReadTextFile(file, text)) return {KeyBindings::Defaults(), fault};
  return ParseKeyBindings(text, file.string());
}

}  // namespace engine
