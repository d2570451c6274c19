/*
 * Checks what the clip parser accepts, what it fills in by itself and how it words its refusals.
 * Faulty texts go through Error, which reduces a parse to its message so that a table can compare
 * many of them. Other tests inspect parsed clips directly, and one loads the shipped content to
 * confirm that the state names in its table exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ClipParser.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

namespace {

class ClipParserTest : public ::testing::Test {
 protected:
  // Only registered types can be named by a track: Text and CanvasGroup resolve, while Sprite is
  // unknown and serves as a fault case.
  void SetUp() override { engine::RegisterUiTypes(engine::Types()); }

  // An accepted text becomes "(accepted)", which lacks the file prefix, so a case that wrongly
  // parses fails the table's check.
  static std::string Error(const std::string& text) {
    auto result = engine::ParseClip(text, "animations/test.json", engine::Types());
    auto* error = std::get_if<std::string>(&result);
    return error ? *error : "(accepted)";
  }
  // A clip of one state "s" with the given tracks.
  static std::string Tracks(const std::string& tracks) {
    // The wrapper names the state "s", which is why the expected messages below begin with it.
    return R"({"states": {"s": {"tracks": [)" + tracks + "]}}}";
  }
};

TEST_F(ClipParserTest, FaultsNameTheFileStateTrackKeyAndWhatWasExpected) {
  // Left open after its first key: each case that uses it adds a second key and closes the array
  // and the track.
  const std::string move = R"({"path": "Panel", "property": "position", "keys": [
      {"time": 0, "value": [0, 0, 0]}, )";
  struct Case {
    std::string text;
    std::string expected;
  };
  // Each text is meant to trip one check. Tracks and keys are counted from 1, so a bad second key
  // after a valid "active" track reads "track 2 ... key 2". The number 1e400 is too large for a
  // double and is refused as invalid JSON, and two keys at the same time are refused because times
  // must strictly increase.
  const std::vector<Case> cases = {
      {"{", "animations/test.json: not valid JSON"},
      {R"({"states": 1e400})", "animations/test.json: not valid JSON"},
      {R"({"states": {}})", R"(animations/test.json: "states": expected an object of one or more)"},
      {R"({"states": {"s": {}}, "speed": 2})", R"(unknown key "speed")"},
      {R"({"states": {"s": []}})", R"(state "s": expected an object, got [])"},
      {R"({"states": {"walk": {"loop": true}}})",
       R"(state "walk": a looping state needs a length above 0)"},
      {R"({"states": {"s": {"length": -1}}})", R"(state "s": "length": expected a number)"},
      {Tracks(R"({"keys": []})"), R"(state "s", track 1: "property": expected "position")"},
      {Tracks(R"({"property": "colour", "keys": []})"),
       R"(state "s", track 1 ("" colour): unknown property)"},
      {Tracks(R"({"property": "Sprite.alpha", "keys": []})"), R"(no component type "Sprite")"},
      {Tracks(R"({"property": "CanvasGroup.opacity", "keys": []})"),
       R"(CanvasGroup has no field "opacity")"},
      {Tracks(R"({"property": "Text.text", "keys": []})"),
       "Text.text is a string; a track drives bool, float, vec2, vec3 or colour fields"},
      {Tracks(R"({"property": "scale", "keys": []})"), R"(track 1 ("" scale): "keys": expected)"},
      {Tracks(R"({"property": "scale", "keys": [{"time": 0, "value": 1}], "ease": 1})"),
       R"(unknown key "ease")"},
      {Tracks(R"({"property": "active", "keys": [{"time": 0, "value": true}]}, )" + move +
              R"({"time": 1, "value": [1, 2]}]})"),
       R"(state "s", track 2 ("Panel" position), key 2: "value": expected an array of 3 numbers, )"
       R"(got [1,2])"},
      {Tracks(move + R"({"time": 0, "value": [1, 2, 3]}]})"),
       R"(key 2: "time": 0 is not after the previous key's 0)"},
      {Tracks(R"({"property": "active", "keys": [{"time": -1, "value": true}]})"),
       R"(key 1: "time": expected a number of seconds, 0 or more, got -1)"},
      {Tracks(R"({"property": "active", "keys": [{"time": 0}]})"),
       R"(key 1: expected {"time": seconds, "value": ...})"},
      {Tracks(R"({"property": "Text.color", "keys": [{"time": 0, "value": "#12"}]})"),
       R"(key 1: "value": expected a colour)"},
      {R"({"default": "nope", "states": {"a": {}, "b": {}}})",
       R"("default": no state "nope" (states: a, b))"},
      {R"({"parameters": {"isOpen": {"onTrue": "opn"}}, "states": {"open": {}}})",
       R"(parameter "isOpen" onTrue: no state "opn")"},
      {R"({"parameters": {"isOpen": {"initial": 1}}, "states": {"open": {}}})",
       R"(parameter "isOpen": "initial": expected true or false)"},
  };
  for (const Case& c : cases) {
    const std::string error = Error(c.text);
    // The file name must open the message, while the expected part may stand anywhere after it, so
    // the wording between them is free to change.
    EXPECT_EQ(error.rfind("animations/test.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n gave: " << error;
  }
}

TEST_F(ClipParserTest, LengthDefaultsToTheLastKeyAndValuesTakeShortForms) {
  auto result = engine::ParseClip(R"({"states": {"s": {"tracks": [
      {"property": "scale", "keys": [{"time": 0, "value": 2}, {"time": 0.75, "value": 1}]},
      {"property": "Text.color", "keys": [{"time": 0, "value": "#ff000080"}]}]},
    "long": {"length": 3, "tracks": [
      {"property": "active", "keys": [{"time": 0, "value": true}]}]}}})",
                                  "animations/test.json", engine::Types());
  // Later lines take the clip out of the result, so a fault has to stop the test here and print
  // its text.
  ASSERT_TRUE(std::holds_alternative<engine::AnimationClip>(result))
      << std::get<std::string>(result);
  const engine::AnimationClip& clip = std::get<engine::AnimationClip>(result);
  const engine::AnimationState& s = *clip.FindState("s");
  // No length is given, so the latest key among both tracks, at 0.75 s, sets it.
  EXPECT_FLOAT_EQ(s.length, 0.75f);
  // A single number for a scale fills all three axes, and the unused fourth component stays 0.
  EXPECT_EQ(s.tracks[0].keys[0].value, glm::vec4(2, 2, 2, 0));
  // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(s.tracks[1].keys[0].value.a, 128 / 255.0f, 1e-6);
  // The only key is at 0, so an authored length reaches past the last key and is kept.
  EXPECT_FLOAT_EQ(clip.FindState("long")->length, 3.0f);
}

// Every clip shipped under content/animations reads, and has the states the game plays.
TEST_F(ClipParserTest, EveryShippedClipLoads) {
  const std::filesystem::path content = BUSGAME_CONTENT_DIR;
  // Lists the states required of each file. Renaming a state in a clip means changing it here and
  // wherever it is played by name.
  const std::map<std::string, std::vector<std::string>> needed = {
      {"panel_slide.json", {"Menu On", "Menu Off"}},
      {"overlay_fade.json", {"Overlay On", "Overlay Off"}},
      {"door.json", {"open", "close"}},
      {"barrier.json", {"open", "close"}},
      {"walk.json", {"walk"}},
      {"loading_bar.json", {"Loading Bar"}},
      {"camera_move.json", {"Gas Station"}},
  };
  size_t checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(content / "animations")) {
    // Other kinds of file may lie in the folder and are passed over.
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().filename().string();
    auto result = engine::LoadClipFile(content, "animations/" + name, engine::Types());
    ASSERT_TRUE(std::holds_alternative<engine::AnimationClip>(result))
        << std::get<std::string>(result);
    const auto& clip = std::get<engine::AnimationClip>(result);
    // A clip that is not in the table has still had to parse by this point; it just has no
    // required names.
    if (!needed.contains(name)) continue;
    for (const std::string& state : needed.at(name)) {
      EXPECT_NE(clip.FindState(state), nullptr) << name << " lacks \"" << state << "\"";
    }
    ++checked;
  }
  // The loop visits files that exist, so a listed clip that was deleted or renamed would go
  // unnoticed without this count.
  EXPECT_EQ(checked, needed.size());
}

TEST_F(ClipParserTest, AMissingFileIsNamedAsAuthored) {
  auto result = engine::LoadClipFile("/nonexistent", "animations/gone.json", engine::Types());
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  // The message begins with the relative path as given, not with the content folder joined to it.
  EXPECT_EQ(std::get<std::string>(result).rfind("animations/gone.json: cannot be read", 0), 0u);
}

}  // namespace
