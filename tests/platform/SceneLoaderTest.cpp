/*
 * Feeds small JSON scenes to `ParseScene` and checks what comes back: a `SceneDef`, or a string
 * that names the fault. Accepted scenes go on through `BuildScene` into a fresh `TestWorld`, and
 * `WakeScene` follows before the objects are looked up and their fields compared. The fixture
 * registers two component types in the registry that `engine::Types()` hands out, and builds its
 * texts from a shared scene whose component fields each test fills in. Numbers too large for their
 * field are a third outcome: the scene loads, the field keeps its default and a warning goes to
 * the log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace {

// A component with one field of each kind the loader converts.
class Authored : public engine::Component {
 public:
  // The starting values of `count`, `speed` and `offset` matter: the out-of-range test expects to
  // find them untouched after a number was turned down.
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string title;
  glm::vec3 offset{0};
  engine::Color tint;
  engine::ObjectRef target;
  // Written in the scene as an object path, like `target`, but the object must also carry a Text
  // component. "Root/Label" has one; "Root/Stop" has none and is refused.
  engine::Ref<engine::Text> label;
  std::vector<engine::ObjectRef> stops;
  std::vector<std::string> names;
  // Not zero, so that a default left alone can be told from a field that was cleared.
  int optional_value = 7;
  // The int parameter is what matters: a button that calls `Authored.Go` must supply an integer
  // "arg", and the fault cases leave it out or pass a string.
  void Go(int) {}
};

// Fields a component shares with another type through a second base: the loader must write them
// at the base's place inside the component, not at the component's start.
struct SharedParts {
  virtual ~SharedParts() = default;
  std::string weather = "day";
  engine::ObjectRef effect;
};
// `Component` is the first base, so the `SharedParts` fields lie further inside the object.
// `&WithSharedParts::weather` has the type `std::string SharedParts::*`, which names the base and
// not the component; registration has to make up that difference.
class WithSharedParts : public engine::Component, public SharedParts {
 public:
  int own = 0;
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  // Runs before each test, so the same names are registered again and again in one registry, which
  // has to accept that. The UI types supply Text and Button for the scenes, the physics types
  // Rigidbody.
  void SetUp() override {
    engine::RegisterUiTypes(engine::Types());
    engine::RegisterPhysicsTypes(engine::Types());
    // A name given to `Field` must be present in the scene, one given to `Optional` may be left
    // out. The order counts for the fault tests: a scene with just "count" is reported for
    // "speed", the next name here, though later ones are missing too.
    engine::Types()
        .Register<Authored>("Authored")
        .Field("count", &Authored::count)
        .Field("speed", &Authored::speed)
        .Field("flag", &Authored::flag)
        .Field("title", &Authored::title)
        .Field("offset", &Authored::offset)
        .Field("tint", &Authored::tint)
        .Field("target", &Authored::target)
        .Field("label", &Authored::label)
        .Field("stops", &Authored::stops)
        .Field("names", &Authored::names)
        .Optional("optional_value", &Authored::optional_value)
        .Operation("Go", &Authored::Go);
    // "weather" and "effect" come from the second base, "own" from the component itself, so one
    // scene exercises both places.
    engine::Types()
        .Register<WithSharedParts>("WithSharedParts")
        .Field("own", &WithSharedParts::own)
        .Optional("weather", &WithSharedParts::weather)
        .Optional("effect", &WithSharedParts::effect);
  }

  // `authored_fields` is the inside of the component's JSON object, without braces and without a
  // leading comma. `extra` follows the Root object in the "objects" array, so it has to start with
  // a comma when it is not empty. Paths such as "Root/Stop" and "@Bus/Door" in the tests refer to
  // the objects laid out here.
  static std::string Scene(const std::string& authored_fields, const std::string& extra = "") {
    return R"({"objects": [
      {"name": "Root", "tag": "Player", "position": [1, 2, 3], "components": [
        {"type": "Authored", )" +
           authored_fields + R"(}],
       "children": [
         {"name": "Label", "components": [{"type": "Text", "text": "hello"}]},
         {"name": "Stop", "active": false}]})" +
           extra + R"(],
      "templates": [{"name": "Bus", "children": [{"name": "Door"}]}]})";
  }
  // Gives a value to each required field and leaves out `optional_value`. The "@" in the second
  // stop leads into the templates instead of the scene's objects.
  static std::string Good() {
    return R"("count": 3, "speed": 2.5, "flag": true, "title": "t", "offset": [0, 1, 0],
              "tint": "#ff000080", "target": "Root/Stop", "label": "Root/Label",
              "stops": ["Root/Stop", "@Bus/Door"], "names": ["a", "b"])";
  }

  // Parses without building, so the faults expected through this helper must be found before any
  // world exists. An accepted text gives "(accepted)", which makes a failed comparison readable.
  std::string Error(const std::string& text) {
    auto result = engine::ParseScene(text, "scenes/test.json", engine::Types());
    auto* error = std::get_if<std::string>(&result);
    return error ? *error : "(accepted)";
  }
};

TEST_F(SceneLoaderTest, BuildsObjectsFieldsReferencesAndTemplates) {
  auto result = engine::ParseScene(Scene(Good()), "scenes/test.json", engine::Types());
  // The streamed `std::get` runs just when the assertion fails, and then the variant holds the
  // string, so it does not throw. The other tests use the same form.
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result)) << std::get<std::string>(result);
  TestWorld t;
  t.world.WakeScene(engine::BuildScene(t.world, std::get<engine::SceneDef>(result)));

  engine::GameObject* root = t.world.FindByName("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->transform().position(), glm::vec3(1, 2, 3));
  const Authored& a = *root->GetComponent<Authored>();
  EXPECT_EQ(a.count, 3);
  EXPECT_FLOAT_EQ(a.speed, 2.5f);
  EXPECT_TRUE(a.flag);
  // The last two hex digits of "#ff000080" are alpha: 0x80 is 128, so 128 / 255, about 0.5.
  EXPECT_FLOAT_EQ(a.tint.a, 128 / 255.0f);
  EXPECT_EQ(t.world.Resolve(a.target), t.world.FindByPath("Root/Stop"));
  EXPECT_EQ(a.Resolve(a.label)->text, "hello");
  ASSERT_EQ(a.stops.size(), 2u);
  EXPECT_EQ(a.optional_value, 7) << "an optional field left out keeps its default";

  // `stops[1]` is "@Bus/Door", so the parent of the resolved object is the root of the Bus
  // template.
  engine::GameObject* bus = t.world.Resolve(a.stops[1])->parent();
  EXPECT_TRUE(bus->is_template());
  EXPECT_EQ(t.world.FindByName("Bus", true), nullptr) << "templates are never found";
  engine::GameObject& clone = t.world.Instantiate(*bus);
  EXPECT_TRUE(clone.activeInHierarchy()) << "a clone of a template is a live object";
}

// Each case expects the fault to be found while parsing. Several scenes have more than one thing
// wrong, so the expected message also settles which is reported first: with "count" as a string
// and most other fields missing, it is "count".
TEST_F(SceneLoaderTest, FaultsNameFileObjectAndField) {
  struct Case {
    std::string scene;
    std::string message;
  };
  // The cases about Root's component share this opening; the others spell out their whole message.
  const std::string prefix = "scenes/test.json: object \"Root\", component Authored, field ";
  // The unknown "colour" is added to a complete set of fields, so that no missing field can be
  // reported in its place. In the first Button case the target exists but holds no `Authored`; the
  // next two reach a real `Authored` on Root and fail on the argument alone.
  const Case cases[] = {
      {Scene(R"("count": 3)"), prefix + "\"speed\": missing; expected a number"},
      {Scene(R"("count": "3", "speed": 1)"), prefix + "\"count\": expected an integer, got \"3\""},
      {Scene(R"("count": 1.5)"), prefix + "\"count\": expected an integer, got 1.5"},
      {Scene(Good() + R"(, "colour": 1)"), prefix + "\"colour\": no such field; known fields:"},
      {Scene(R"("count": 3, "speed": 1, "flag": true, "title": "", "offset": [1, 2],)"
             R"("tint": [1,1,1], "target": null, "label": null, "stops": [], "names": [])"),
       prefix + "\"offset\": expected an array of 3 numbers, got [1,2]"},
      {Scene(R"("count": 3, "speed": 1, "flag": true, "title": "", "offset": [1, 2, 3],)"
             R"("tint": [1,1,1], "target": "Root/Nowhere", "label": null, "stops": [],)"
             R"("names": [])"),
       prefix + "\"target\": no object \"Root/Nowhere\" in this file"},
      {Scene(R"("count": 3, "speed": 1, "flag": true, "title": "", "offset": [1, 2, 3],)"
             R"("tint": [1,1,1], "target": null, "label": "Root/Stop", "stops": [],)"
             R"("names": [])"),
       prefix + "\"label\": object \"Root/Stop\" has no Text component"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scenes/test.json: object \"A\": unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "colour": 1}]})",
       "scenes/test.json: object \"A\": unknown key \"colour\""},
      {R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
       "scenes/test.json: an object under \"A\" has no \"name\" string"},
      {R"({"objects": [)", "scenes/test.json: not valid JSON"},
      {R"({"objects": [{"name": "A", "position": [1001e308, 0, 0]}]})",
       "scenes/test.json: not valid JSON"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Button",)"
       R"("onClick": {"target": "A", "call": "Authored.Go", "arg": 1}}]}]})",
       "scenes/test.json: object \"A\", component Button, field \"onClick\": object \"A\" has no "
       "Authored component"},
      {Scene(Good(), R"(,{"name": "B", "components": [{"type": "Button",)"
                     R"("onClick": {"target": "Root", "call": "Authored.Go"}}]})"),
       "scenes/test.json: object \"B\", component Button, field \"onClick\": Go needs an argument"},
      {Scene(Good(), R"(,{"name": "B", "components": [{"type": "Button",)"
                     R"("onClick": {"target": "Root", "call": "Authored.Go", "arg": "x"}}]})"),
       "scenes/test.json: object \"B\", component Button, field \"onClick\": expected an integer "
       "argument, got \"x\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody"}, {"type": "Rigidbody",)"
       R"("mass": 5}]}]})",
       "scenes/test.json: object \"A\": a second Rigidbody component; an object has at most one"},
      {Scene(R"("count": [[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]])"),
       prefix + "\"count\": expected an integer, got a deeply nested array"},
  };
  for (const Case& c : cases) {
    const std::string error = Error(c.scene);
    // `rfind` with position 0 can match just at the start, so this asks whether the error begins
    // with the message. Text after it is free to vary, such as the list that follows "known
    // fields:".
    EXPECT_EQ(error.rfind(c.message, 0), 0u)
        << "got:      " << error << "\nexpected: " << c.message;
  }
}

TEST_F(SceneLoaderTest, TheTextIsReadToItsLastByteAndFaultsSayWhere) {
  struct Case {
    std::string text;
    std::string part;  // of the message
  };
  // The second case expects the place of the "]" after the trailing comma: third line, behind two
  // spaces. The text with the zero byte is built with its length, 15 characters of valid JSON plus
  // the zero and a brace, since a plain literal would end at the zero and be accepted. The byte
  // 0xff cannot occur in UTF-8.
  const Case cases[] = {
      {"{\"objects\": [\n  {\"name\": \"A\"},\n  ]}", "not valid JSON: "},
      {"{\"objects\": [\n  {\"name\": \"A\"},\n  ]}", "(at line 3, column 3)"},
      {std::string("{\"objects\": []}\0{", 17), "not valid JSON"},
      {"{\"objects\": [{\"name\": \"A\xff\"}]}", "not valid JSON"},
      {R"({"objects": [{"name": "A", "position": [-1e999, 0, 0]}]})",
       "not valid JSON: a number too large for a double"},
      {R"({"objects": [{"name": "A", "position": [1001e308, 0, 0]}]})",
       "not valid JSON: a number too large for a double"},
  };
  for (const Case& c : cases) {
    const std::string error = Error(c.text);
    // Looks for the part anywhere in the error, because the place is given after the description.
    EXPECT_NE(error.find(c.part), std::string::npos) << "got: " << error << "\nwanted: " << c.part;
  }
}

// Names come out as written, escapes decoded, whether the file is plain ASCII or holds UTF-8.
TEST_F(SceneLoaderTest, StringsReadAsWrittenInAsciiAndUtf8Files) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {R"({"objects": [{"name": "Stop \"A\"\n\u00e9"}]})", "Stop \"A\"\n\xc3\xa9"},
      {"{\"objects\": [{\"name\": \"Caf\xc3\xa9 \\\"2\\\"\"}]}", "Caf\xc3\xa9 \"2\""},
  };
  for (const auto& c : cases) {
    auto result = engine::ParseScene(c.text, "scenes/test.json", engine::Types());
    ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result)) << std::get<std::string>(result);
    const auto& objects = std::get<engine::SceneDef>(result).objects;
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].name, c.name);
  }
}

// Covers the edges of number reading: minus zero for an integer, 1e-400, which is below the
// smallest double, an exponent (2.5e1 is 25), and 18446744073709551616, which is 2 to the 64th and
// would wrap to 0 in an unsigned 64-bit integer.
TEST_F(SceneLoaderTest, NumbersReadAsTheNearestValueOfTheirKind) {
  const std::string text = Scene(
      R"("count": -0, "speed": 0.1, "flag": true, "title": "", "offset": [1e-400, 2.5e1, -7],)"
      R"("tint": [1,1,1], "target": null, "label": null, "stops": [], "names": [])");
  auto result = engine::ParseScene(text, "scenes/test.json", engine::Types());
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result)) << std::get<std::string>(result);
  TestWorld t;
  t.world.WakeScene(engine::BuildScene(t.world, std::get<engine::SceneDef>(result)));
  const Authored& a = *t.world.FindByName("Root")->GetComponent<Authored>();
  EXPECT_EQ(a.count, 0);
  // Compared exactly, not within a tolerance: the value must be the same float the compiler makes
  // of 0.1f.
  EXPECT_EQ(a.speed, 0.1f);
  EXPECT_EQ(a.offset, glm::vec3(0.0f, 25.0f, -7.0f)) << "too small is zero; exponents apply";
  // A whole number past 64 bits is a number with a fraction, never a wrapped integer.
  EXPECT_NE(
      Error(Scene(R"("count": 18446744073709551616, "speed": 1)")).find("expected an integer"),
      std::string::npos);
}

// Each level of nesting costs stack while the tree is read and built: deep files are refused with
// the object path instead of overflowing it.
TEST_F(SceneLoaderTest, TreesDeeperThanTheLimitAreRefusedWithThePath) {
  // `depth` counts the objects named "A"; the leaf inside them adds one more level. So
  // `nested(99)` is 100 levels deep and `nested(100)` is 101.
  const auto nested = [](int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "A", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
  };
  // Exactly at the limit: 99 parents and the leaf make 100 levels, which are still accepted.
  EXPECT_EQ(Error(nested(99)), "(accepted)");
  // One level too many, and then far too many: the second text must be refused at the same level
  // as the first, well before its innermost object.
  for (const int depth : {100, 20000}) {
    SCOPED_TRACE(depth);
    const std::string error = Error(nested(depth));
    std::string path = "A";
    // Makes 100 names, "A" and 99 times "/A". The message goes on with a slash and the first
    // object past the limit, "Leaf" at depth 100 and another "A" at 20000, so the comparison stops
    // at the slash.
    for (int i = 1; i < 100; ++i) path += "/A";
    EXPECT_EQ(error.rfind("scenes/test.json: object \"" + path + "/", 0), 0u)
        << error.substr(0, 300);
    EXPECT_NE(error.find("nested deeper than 100 levels"), std::string::npos);
  }
}

// A number no field can hold is reported with the file, object and field, and the field keeps
// its default; the rest of the scene loads.
TEST_F(SceneLoaderTest, NumbersOutOfRangeAreReportedAndDefaulted) {
  struct Case {
    std::string fields;
    std::string where;  // what the warning names
    std::function<void(const engine::GameObject& root, const Authored& a)> check;
  };
  // The required fields that are not under test. Each case puts its own "count", "speed" and
  // "offset" in front and ends them with a comma.
  const std::string good_but = R"("flag": true, "title": "t", "tint": "#ff000080",)"
                               R"("target": null, "label": null, "stops": [], "names": [])";
  const std::string field = "object \"Root\", component Authored, field ";
  // These numbers all fit a double, so the JSON itself is valid, but not their field: a float ends
  // near 3.4e38, below 1e39, and a 32-bit int at 2147483647, below 99999999999.
  const std::vector<Case> cases = {
      {R"("count": 3, "speed": 1e39, "offset": [0, 1, 0], )" + good_but, field + "\"speed\"",
       [](const auto&, const Authored& a) { EXPECT_EQ(a.speed, 0.0f); }},
      {R"("count": 99999999999, "speed": 1, "offset": [0, 1, 0], )" + good_but, field + "\"count\"",
       [](const auto&, const Authored& a) { EXPECT_EQ(a.count, 0); }},
      {R"("count": 3, "speed": 1, "offset": [0, 1e308, 0], )" + good_but, field + "\"offset\"",
       [](const auto&, const Authored& a) { EXPECT_EQ(a.offset, glm::vec3(0)); }},
      {R"("count": 3, "speed": -1e300, "offset": [0, 1, 0], )" + good_but, field + "\"speed\"",
       [](const auto&, const Authored& a) { EXPECT_EQ(a.speed, 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // The recent lines outlast a single case. Without clearing them, the count below would include
    // warnings from earlier cases.
    engine::log::ClearRecent();
    auto result = engine::ParseScene(Scene(c.fields), "scenes/test.json", engine::Types());
    ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result)) << std::get<std::string>(result);
    TestWorld t;
    t.world.WakeScene(engine::BuildScene(t.world, std::get<engine::SceneDef>(result)));
    const engine::GameObject& root = *t.world.FindByName("Root");
    c.check(root, *root.GetComponent<Authored>());
    const std::vector<std::string> lines = engine::log::Recent();
    // Parsing, building and waking together may log one line, so the warning must not be repeated
    // when the scene is built.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[warning] scenes/test.json: " + c.where), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("out of range"), std::string::npos) << lines[0];
  }

  engine::log::ClearRecent();
  std::string scene = Scene(Good());
  // Swaps out the nine characters of Root's position, the first "[1, 2, 3]" in the text. This
  // checks a key of the object itself, where no component or field is named in the warning.
  scene.replace(scene.find("[1, 2, 3]"), 9, "[1e300, 2, 3]");
  auto result = engine::ParseScene(scene, "scenes/test.json", engine::Types());
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result));
  TestWorld t;
  t.world.WakeScene(engine::BuildScene(t.world, std::get<engine::SceneDef>(result)));
  // The whole vector falls back to its default: the 2 and 3 were in range but are dropped along
  // with 1e300.
  EXPECT_EQ(t.world.FindByName("Root")->transform().position(), glm::vec3(0));
  ASSERT_FALSE(engine::log::Recent().empty());
  EXPECT_NE(engine::log::Recent()[0].find("object \"Root\": \"position\": 1e300 is out of range"),
            std::string::npos)
      << engine::log::Recent()[0];
}

// Reads fields of the component and of its second base from one scene. "storm" differs from the
// default "day", so a value written to the wrong place would show.
TEST_F(SceneLoaderTest, FieldsOfASharedBaseLandInTheBase) {
  const std::string text = R"({"objects": [
    {"name": "Root", "components": [
      {"type": "WithSharedParts", "own": 4, "weather": "storm", "effect": "Root/Rain"}],
     "children": [{"name": "Rain"}]}]})";
  auto result = engine::ParseScene(text, "scenes/test.json", engine::Types());
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result)) << std::get<std::string>(result);
  TestWorld t;
  t.world.WakeScene(engine::BuildScene(t.world, std::get<engine::SceneDef>(result)));

  engine::GameObject* root = t.world.FindByName("Root");
  ASSERT_NE(root, nullptr);
  const WithSharedParts& parts = *root->GetComponent<WithSharedParts>();
  EXPECT_EQ(parts.own, 4);
  EXPECT_EQ(parts.weather, "storm");
  EXPECT_EQ(t.world.Resolve(parts.effect), t.world.FindByPath("Root/Rain"));
  engine::GameObject& clone = t.world.Instantiate(*root);
  EXPECT_EQ(clone.GetComponent<WithSharedParts>()->weather, "storm") << "a clone copies them";
}

// A file that cannot be read comes back as a string, like a parse fault, and the string must
// contain the path.
TEST_F(SceneLoaderTest, MissingFileIsAFault) {
  auto result = engine::LoadSceneFile("/nonexistent/scene.json", engine::Types());
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_NE(std::get<std::string>(result).find("/nonexistent/scene.json"), std::string::npos);
}

}  // namespace
