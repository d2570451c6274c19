/*
 * Checks how key and controller button names become codes, which bindings apply by default, and
 * how a JSON file changes them. SDL's own lookups serve as the reference for the names. Parsing
 * and loading both return a set of bindings with an optional fault: a good file is laid over the
 * defaults, while a bad or missing one gives the defaults whole, so there are bindings to play
 * with in each case tested here.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/KeyBindings.h"

namespace {

using engine::InputAction;
using engine::KeyBindings;
using engine::ParseKeyBindings;

// The vectors compare in order, so the arrow key has to come before the letter.
TEST(KeyBindings, DefaultsDriveWithArrowsAndWasd) {
  const KeyBindings defaults = KeyBindings::Defaults();
  EXPECT_EQ(defaults.KeysOf(InputAction::Throttle),
            (std::vector<int>{*engine::KeyFromName("Up"), *engine::KeyFromName("W")}));
  EXPECT_EQ(defaults.KeysOf(InputAction::SteerLeft),
            (std::vector<int>{*engine::KeyFromName("Left"), *engine::KeyFromName("A")}));
  EXPECT_EQ(defaults.KeysOf(InputAction::Handbrake),
            (std::vector<int>{*engine::KeyFromName("Space")}));
  // Runs over the action count rather than a list, so an action added without a default key fails
  // here. It relies on the enum values running from 0 without gaps, as they index the keys.
  for (int i = 0; i < engine::kInputActionCount; ++i) {
    EXPECT_FALSE(defaults.keys[i].empty()) << engine::ActionName(static_cast<InputAction>(i));
  }
}

// The names read without asking SDL give SDL's own codes, in any case; others still go to SDL.
TEST(KeyBindings, KeyAndButtonNamesGiveSdlsOwnCodes) {
  // The expected codes are asked of SDL at run time, so unknown names can stand in the same list
  // as known ones.
  for (const char* name : {"W",           "w",         "a",
                           "Z",           "1",         "/",
                           " ",           "Up",        "up",
                           "DOWN",        "Left",      "Right",
                           "Space",       "Escape",    "Return",
                           "Tab",         "Backspace", "Delete",
                           "Insert",      "Home",      "End",
                           "PageUp",      "PageDown",  "Left Shift",
                           "right shift", "Left Ctrl", "Right Ctrl",
                           "Left Alt",    "Right Alt", "AC Back",
                           "ac back",     "Keypad 0",  "Keypad Enter",
                           "F1",          "f10",       "F12",
                           "Keypad 5",    "Menu",      "NoSuchKey",
                           "Up "}) {
    const SDL_Keycode sdl = SDL_GetKeyFromName(name);
    const std::optional<int> ours = engine::KeyFromName(name);
    // SDL answers an unknown name with SDLK_UNKNOWN and ours with an empty optional; value_or
    // brings the two together.
    EXPECT_EQ(ours.value_or(SDLK_UNKNOWN), sdl) << '"' << name << '"';
    // Needed beside the check above, which an optional holding SDLK_UNKNOWN would also pass.
    EXPECT_EQ(ours.has_value(), sdl != SDLK_UNKNOWN) << '"' << name << '"';
  }
  for (const char* name : {"a",
                           "B",
                           "x",
                           "y",
                           "back",
                           "guide",
                           "start",
                           "leftstick",
                           "rightstick",
                           "leftshoulder",
                           "RightShoulder",
                           "dpup",
                           "dpdown",
                           "dpleft",
                           "dpright",
                           "misc1",
                           "paddle1",
                           "paddle2",
                           "paddle3",
                           "paddle4",
                           "touchpad",
                           "trigger",
                           ""}) {
    const SDL_GameControllerButton sdl = SDL_GameControllerGetButtonFromString(name);
    const std::optional<int> ours = engine::ButtonFromName(name);
    // Button A has code 0, so zero cannot mean failure; SDL's INVALID is the value that matches an
    // empty optional.
    EXPECT_EQ(ours.value_or(SDL_CONTROLLER_BUTTON_INVALID), sdl) << '"' << name << '"';
  }
}

TEST(KeyBindings, AFileRemapsTheActionsItNamesAndKeepsTheRest) {
  const auto load = ParseKeyBindings(
      R"({"keys": {"horn": ["Return", "Keypad 0"], "camera": []},
          "gamepad": {"horn": ["leftstick"]}})",
      "bindings.json");
  // The message is evaluated only when the assertion fails, which is just when the fault holds a
  // value to dereference.
  ASSERT_FALSE(load.fault) << *load.fault;
  // A named action's list replaces its default keys instead of adding to them, and keeps the
  // file's order.
  EXPECT_EQ(load.bindings.KeysOf(InputAction::Horn),
            (std::vector<int>{*engine::KeyFromName("Return"), *engine::KeyFromName("Keypad 0")}));
  // An empty list is valid and leaves the action without a key; it does not mean "use the
  // default".
  EXPECT_TRUE(load.bindings.KeysOf(InputAction::Camera).empty());
  EXPECT_EQ(load.bindings.ButtonsOf(InputAction::Horn).size(), 1u);
  EXPECT_EQ(load.bindings.KeysOf(InputAction::Throttle),
            KeyBindings::Defaults().KeysOf(InputAction::Throttle));
}

TEST(KeyBindings, BadFilesAreRefusedWithTheReasonAndGiveTheDefaults) {
  struct Case {
    const char* json;
    const char* reason;  // part of the fault
  };
  // The cases go from the outside in: the JSON itself, its root, a section, an action, the list
  // and its entries. From the section inwards the fault names the place, with a dot before the
  // action, as in "keys.horn".
  const Case cases[] = {
      {"{\"keys\": ", "not valid JSON"},
      {"[1, 2]", "expected an object"},
      {R"({"mouse": {}})", "\"mouse\": unknown section"},
      {R"({"keys": ["W"]})", "\"keys\": expected an object"},
      {R"({"keys": {"jump": ["Space"]}})", "\"keys.jump\": unknown action"},
      {R"({"keys": {"horn": "H"}})", "\"keys.horn\": expected an array of key names"},
      {R"({"keys": {"horn": ["NoSuchKey"]}})", "\"keys.horn\": \"NoSuchKey\" is not a key name"},
      {R"({"keys": {"horn": [7]}})", "\"keys.horn\": 7 is not a key name"},
      {R"({"gamepad": {"pause": ["menu"]}})",
       "\"gamepad.pause\": \"menu\" is not a controller button name"},
  };
  for (const Case& c : cases) {
    // The path is only the label the fault quotes; the text parsed is the case's own.
    const auto load = ParseKeyBindings(c.json, "content/input/bindings.json");
    ASSERT_TRUE(load.fault) << c.json;
    EXPECT_NE(load.fault->find("content/input/bindings.json: "), std::string::npos) << *load.fault;
    EXPECT_NE(load.fault->find(c.reason), std::string::npos) << *load.fault;
    EXPECT_NE(load.fault->find("using the default keys"), std::string::npos) << *load.fault;
    // Nothing of a refused file is applied: the result equals the defaults as a whole.
    EXPECT_EQ(load.bindings, KeyBindings::Defaults()) << c.json;
  }
}

TEST(KeyBindings, TheShippedFileLoadsAndAMissingOneGivesTheDefaults) {
  // The shipped file has to match the built-in defaults exactly, so a change to either needs the
  // same change in the other.
  const auto shipped =
      engine::LoadKeyBindings(std::filesystem::path(BUSGAME_CONTENT_DIR) / "input/bindings.json");
  EXPECT_FALSE(shipped.fault) << *shipped.fault;
  EXPECT_EQ(shipped.bindings, KeyBindings::Defaults());
  // Having no file is a normal state, not a fault, unlike a file that is there but cannot be
  // parsed.
  const auto missing = engine::LoadKeyBindings("/nonexistent/bindings.json");
  EXPECT_FALSE(missing.fault);
  EXPECT_EQ(missing.bindings, KeyBindings::Defaults());
}

}  // namespace
