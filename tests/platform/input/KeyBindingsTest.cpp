/*
 * Checks how key bindings are built from defaults, from JSON text and from a file on disk. Parsing
 * and loading both return a result that pairs the bindings with an optional fault message. The
 * bindings are usable either way, because a refused or missing file yields the defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/KeyBindings.h"

namespace {

using engine::InputAction;
using engine::KeyBindings;
using engine::ParseKeyBindings;

TEST(KeyBindings, DefaultsDriveWithArrowsAndWasd) {
  const KeyBindings defaults = KeyBindings::Defaults();
  // The comparison is of ordered lists, so swapping Up and W in the defaults would fail here too.
  EXPECT_EQ(defaults.KeysOf(InputAction::Throttle),
            (std::vector<int>{*engine::KeyFromName("Up"), *engine::KeyFromName("W")}));
  EXPECT_EQ(defaults.KeysOf(InputAction::SteerLeft),
            (std::vector<int>{*engine::KeyFromName("Left"), *engine::KeyFromName("A")}));
  EXPECT_EQ(defaults.KeysOf(InputAction::Handbrake),
            (std::vector<int>{*engine::KeyFromName("Space")}));
  // Walks the whole action range, so an action added without a default key fails here and is named
  // in the message.
  for (int i = 0; i < engine::kInputActionCount; ++i) {
    EXPECT_FALSE(defaults.keys[i].empty()) << engine::ActionName(static_cast<InputAction>(i));
  }
}

TEST(KeyBindings, AFileRemapsTheActionsItNamesAndKeepsTheRest) {
  // Three cases in one file: horn is listed and gets a new list, camera has an empty array and
  // ends up with no key, and throttle is not mentioned and keeps its defaults.
  const auto load = ParseKeyBindings(
      R"({"keys": {"horn": ["Return", "Keypad 0"], "camera": []},
          "gamepad": {"horn": ["leftstick"]}})",
      "bindings.json");
  // The streamed message is evaluated only when the assertion fails, which is when fault holds a
  // value.
  ASSERT_FALSE(load.fault) << *load.fault;
  EXPECT_EQ(load.bindings.KeysOf(InputAction::Horn),
            (std::vector<int>{*engine::KeyFromName("Return"), *engine::KeyFromName("Keypad 0")}));
  EXPECT_TRUE(load.bindings.KeysOf(InputAction::Camera).empty());
  EXPECT_EQ(load.bindings.ButtonsOf(InputAction::Horn).size(), 1u);
  EXPECT_EQ(load.bindings.KeysOf(InputAction::Throttle),
            KeyBindings::Defaults().KeysOf(InputAction::Throttle));
}

TEST(KeyBindings, BadFilesAreRefusedWithTheReasonAndGiveTheDefaults) {
  // Each reason is matched as a substring, so it must keep the exact wording and the dotted
  // section and action path that the parser reports.
  struct Case {
    const char* json;
    const char* reason;  // part of the fault
  };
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
    const auto load = ParseKeyBindings(c.json, "content/input/bindings.json");
    // This has to be an ASSERT, since the lines below dereference the fault.
    ASSERT_TRUE(load.fault) << c.json;
    EXPECT_NE(load.fault->find("content/input/bindings.json: "), std::string::npos) << *load.fault;
    EXPECT_NE(load.fault->find(c.reason), std::string::npos) << *load.fault;
    EXPECT_NE(load.fault->find("using the default keys"), std::string::npos) << *load.fault;
    // A refused file is dropped as a whole and leaves no partly applied bindings behind.
    EXPECT_EQ(load.bindings, KeyBindings::Defaults()) << c.json;
  }
}

TEST(KeyBindings, TheShippedFileLoadsAndAMissingOneGivesTheDefaults) {
  const auto shipped =
      engine::LoadKeyBindings(std::filesystem::path(BUSGAME_CONTENT_DIR) / "input/bindings.json");
  EXPECT_FALSE(shipped.fault) << *shipped.fault;
  // The shipped file and the built-in defaults must stay equal, so a change to one needs the same
  // change in the other.
  EXPECT_EQ(shipped.bindings, KeyBindings::Defaults());
  const auto missing = engine::LoadKeyBindings("/nonexistent/bindings.json");
  // A missing file is an ordinary case and reports no fault, unlike one that exists but cannot be
  // parsed.
  EXPECT_FALSE(missing.fault);
  EXPECT_EQ(missing.bindings, KeyBindings::Defaults());
}

}  // namespace
