/*
 * Drives the engine's text console with command lines and compares the replies as text. Each test
 * boots its own engine on a small content folder written to the temporary directory, where scene 0
 * holds a panel whose buttons call a Counter behaviour. The types have to be registered and the
 * files written before the boot, because the boot already loads scene 0. The type registry and
 * Counter's static members are shared by the whole process, while the engine and the folder are
 * made anew for each test.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestWorld.h"
#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace {

// A small panel behaviour for the console to drive.
class Counter : public engine::Component {
 public:
  // The Counter that woke last; with two in a scene, as in Clones, it points to one of them, so
  // the tests there go by path.
  static Counter* instance;
  static int launches;
  int count = 0;
  float ratio = 0.5f;
  // The console answers for a reference to an object with "active" or "inactive", and for one to a
  // Text with the text it shows.
  engine::ObjectRef panel;
  engine::Ref<engine::Text> label;
  // Starts with two entries so that an index can be read before any Add; the first total Add
  // appends is entry 2.
  std::vector<int> history{4, 5};

  void Awake() override { instance = this; }
  void OnDestroy() override {
    // The check matters when a newer Counter has already taken the place: the older one's end must
    // not clear the newer one's pointer.
    if (instance == this) instance = nullptr;
  }
  // Records the running total and not the amount: two calls with 2 leave the count at 4 and the
  // history at 4, 5, 2, 4.
  void Add(int amount) {
    count += amount;
    history.push_back(count);
  }
  void Hide() {
    // Hiding the panel hides the buttons under it too, which a later `press` has to notice. A
    // reference that leads nowhere is passed over.
    if (auto* object = Resolve(panel)) object->SetActive(false);
  }
};
Counter* Counter::instance = nullptr;
int Counter::launches = 3;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterUiTypes(engine::Types());
    // The names given here are the ones scene files and commands use. A Field must be in the file,
    // and leaving it out gets the scene refused; an Optional one keeps its default. An Operation
    // can be reached both from a button's onClick and from `call`.
    engine::Types()
        .Register<Counter>("Counter")
        .Optional("ratio", &Counter::ratio)
        .Field("panel", &Counter::panel)
        .Field("label", &Counter::label)
        .State("count", &Counter::count)
        .State("history", &Counter::history)
        .Instance("instance", &Counter::instance)
        .Static("launches", &Counter::launches)
        .Operation("Add", &Counter::Add)
        .Operation("Hide", &Counter::Hide);
    // The test's name keeps the folders apart when several tests run at once.
    dir = std::filesystem::temp_directory_path() /
          ("busgame-console-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "scenes");
    // Index 0 is the scene the boot loads. "Missing" names a file that is never written, and
    // "Broken" one that parses but lacks a required field, so a load can fail in two ways.
    Write("scenes.json", R"({"scenes": [{"index": 0, "name": "Panel", "file": "scenes/panel.json"},
                                        {"index": 1, "name": "Broken", "file": "scenes/broken.json"},
                                        {"index": 2, "name": "Missing", "file": "scenes/none.json"},
                                        {"index": 3, "name": "Clones", "file": "scenes/clones.json"}]})");
    // A bus kept hidden to be cloned, with a lamp, and two canvases that both hold a "Canvas".
    Write("scenes/clones.json", R"({"objects": [
      {"name": "Templates", "active": false, "children": [
        {"name": "Bus 3", "children": [{"name": "Lamp", "components": [
          {"type": "Counter", "ratio": 0.25, "panel": "Canvas", "label": "Canvas/Label"}]}]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "Main"}]}]},
      {"name": "Popup", "components": [{"type": "Canvas"}], "children": [
        {"name": "Canvas", "children": [
          {"name": "Label", "components": [{"type": "Text", "text": "Popup"}]}]}]}]})");
    // Plus passes 2 to Add, and Close is shown but not interactable. Cover lies at Plus's position
    // and starts inactive, so Plus can be pressed until a test shows Cover.
    Write("scenes/panel.json", R"({"objects": [
      {"name": "Counter", "components": [{"type": "Counter", "panel": "Panel", "label": "Panel/Label"}]},
      {"name": "Panel", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "Coins: 0"}]},
        {"name": "Plus", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0]},
          {"type": "Button", "onClick": {"target": "Counter", "call": "Counter.Add", "arg": 2}}]},
        {"name": "Close", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0]},
          {"type": "Button", "interactable": false,
           "onClick": {"target": "Counter", "call": "Counter.Hide"}}]},
        {"name": "Cover", "active": false, "components": [
          {"type": "RectTransform", "anchoredPosition": [-300, 0]}, {"type": "Image"}]}]}]})");
    Write("scenes/broken.json",
          R"({"objects": [{"name": "X", "components": [{"type": "Counter"}]}]})");
    engine::EngineConfig config;
    config.content_dir = dir;
    config.device = engine::DeviceOverrides{2048, "Test", true, false};
    game = std::make_unique<engine::Engine>(config);
    // An empty result means the boot went well. A fatal failure in SetUp skips the test's body, so
    // no command runs on an engine that did not start.
    ASSERT_FALSE(game->Boot().has_value());
  }
  void TearDown() override {
    // The engine goes first, while the folder it was given still exists.
    game.reset();
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& text) {
    // Opening the stream empties an existing file, so a test can replace a scene, and the unnamed
    // stream closes here, so the next command finds the text complete.
    std::ofstream(dir / name) << text;
  }
  std::string Run(const std::string& line) {
    auto reply = game->console().Execute(line);
    return reply ? reply->Format() : "(no reply)";
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> game;
};

TEST_F(ConsoleTest, ReadsFieldsStaticsObjectsAndTexts) {
  EXPECT_EQ(Run("scene"), "ok 0 Panel");
  EXPECT_EQ(Run("get Counter.ratio"), "ok 0.5");
  EXPECT_EQ(Run("get Counter.launches"), "ok 3");
  EXPECT_EQ(Run("get Counter.instance"), "ok active");
  EXPECT_EQ(Run("get Counter.panel"), "ok active");
  EXPECT_EQ(Run("get Counter.label"), "ok Coins: 0");
  EXPECT_EQ(Run("get Counter.history.1"), "ok 5");
  // An index past the end is answered with an error and not with a default value.
  EXPECT_EQ(Run("get Counter.history.9"), "error: Counter.history has no entry 9");
  EXPECT_EQ(Run("get object:Label"), "ok active");
  EXPECT_EQ(Run("get Counter.nothing"), "error: Counter has no field \"nothing\"");
  EXPECT_EQ(Run("get Nobody.x"), "error: unknown class \"Nobody\"");
}

// `get` and `call` take an object's path before the class: a clone's child read apart from its
// original's, the main canvas apart from the one inside a pop-up. A name several objects share
// is refused with the paths of them all.
TEST_F(ConsoleTest, GetAndCallAddressOneObjectByItsPath) {
  ASSERT_EQ(Run("load Clones"), "ok");
  Run("frames 1");
  engine::World& world = game->world();
  // The clone becomes a root object, so its path is "Bus 3/Lamp" without "Templates", and it is
  // active although the original stays hidden under its inactive parent.
  engine::GameObject& clone = world.Instantiate(*world.FindByPath("Templates/Bus 3"));
  // The original has 0.25 from the file; a different value here shows which of the two lamps a
  // reply came from.
  clone.child(0)->GetComponent<Counter>()->ratio = 0.75f;
  // The rows run in order on one scene: Add 5 on the clone comes before the reads that expect 5
  // there and 0 on the original. A path with a space needs double quotes before a class name,
  // while after "object:" it is also taken without them.
  const struct {
    const char* line;
    const char* reply;
  } cases[] = {
      {R"(get "Bus 3/Lamp" Counter.ratio)", "ok 0.75"},
      {R"(get "Templates/Bus 3/Lamp" Counter.ratio)", "ok 0.25"},
      {R"(call "Bus 3/Lamp" Counter.Add 5)", "ok"},
      {R"(get "Bus 3/Lamp" Counter.count)", "ok 5"},
      {R"(get "Templates/Bus 3/Lamp" Counter.count)", "ok 0"},
      {R"(get "Bus 3/Lamp" Counter.history.2)", "ok 5"},
      {"get Lamp Counter.ratio",
       R"(error: "Lamp" names 2 objects: Templates/Bus 3/Lamp, Bus 3/Lamp)"},
      {"get object:Canvas", "ok active"},
      {"get Canvas/Label Text.text", "ok Main"},
      {"get Popup/Canvas/Label Text.text", "ok Popup"},
      {"get Label Text.text",
       R"(error: "Label" names 2 objects: Canvas/Label, Popup/Canvas/Label)"},
      {R"(get object:"Bus 3/Lamp")", "ok active"},
      {"get object:Templates/Bus 3", "ok inactive"},
      {"get object:Label", R"(error: "Label" names 2 objects: Canvas/Label, Popup/Canvas/Label)"},
      {R"(get "Bus 3/Mirror" Counter.ratio)", R"(error: no object at "Bus 3/Mirror")"},
      {"get Canvas Counter.ratio", "error: Canvas has no Counter"},
      {R"(get "Bus 3 Counter.ratio)",
       R"(error: expected an object path in double quotes, got "Bus 3 Counter.ratio)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.line), c.reply) << c.line;
}

TEST_F(ConsoleTest, PressClicksOnlyShownInteractableButtons) {
  // `press` looks for a button by the call it makes. Without an argument Plus is found whatever it
  // passes; with one, the button must pass that very value. The argument chooses the button and is
  // not handed to Add, so two presses of 2 make 4.
  EXPECT_EQ(Run("press Counter.Add"), "ok");
  EXPECT_EQ(Run("press Counter.Add 2"), "ok");
  EXPECT_EQ(Run("get Counter.count"), "ok 4");
  // rfind with position 0 can match at the very start alone, so this tests how the reply begins;
  // the tests use it where the rest of the message does not matter.
  EXPECT_EQ(Run("press Counter.Add 3").rfind("error: no", 0), 0u) << "no button passes 3";
  EXPECT_EQ(Run("press Counter.Hide").rfind("error: no shown, interactable button", 0), 0u);
  // `call` runs the operation directly and needs no button, so it works although Close is not
  // interactable.
  EXPECT_EQ(Run("call Counter.Hide"), "ok");
  EXPECT_EQ(Run("get object:Panel"), "ok inactive");
  EXPECT_EQ(Run("press Counter.Add").rfind("error:", 0), 0u) << "the button is hidden now";
  EXPECT_EQ(Run("call Counter.Add x"), "error: call: expected an integer argument, got \"x\"");
}

// A finger cannot reach a button under another element, so neither can `press`.
TEST_F(ConsoleTest, PressRefusesAButtonATapAtItsCentreWouldNotReach) {
  game->world().FindByPath("Panel/Cover")->SetActive(true);
  EXPECT_EQ(Run("press Counter.Add"),
            "error: press: a tap would not reach Panel/Plus: Panel/Cover covers it");
  // The refusal came before the click: Add has not run.
  EXPECT_EQ(Run("get Counter.count"), "ok 0");
  game->world().FindByPath("Panel/Cover")->SetActive(false);
  EXPECT_EQ(Run("press Counter.Add"), "ok");
}

TEST_F(ConsoleTest, ScenesLoadAndBadOnesAreRefusedWhileTheCurrentOnePlaysOn) {
  // The message has to lead to the fault: file, object, component, field and what was expected
  // there.
  EXPECT_EQ(Run("load Broken"),
            "error: scene 1 \"Broken\" refused: " + (dir / "scenes/broken.json").string() +
                ": object \"X\", component Counter, field \"panel\": missing; expected an object "
                "path (string) or null");
  // A scene can be asked for by build index as well as by name. The end of this message is left
  // unchecked.
  EXPECT_EQ(Run("load 2").rfind("error: scene 2 \"Missing\" refused: ", 0), 0u);
  EXPECT_EQ(Run("load 9"), "error: no scene build index 9 in the scene table");
  EXPECT_EQ(Run("scene"), "ok 0 Panel");
  EXPECT_EQ(Run("press Counter.Add"), "ok");
  EXPECT_EQ(Run("load 0"), "ok");
  // The press above had made it 2.
  EXPECT_EQ(Run("get Counter.count"), "ok 0") << "a reload starts the scene afresh";
}

// A restarted scene is built again from the file read before, until the file or the registered
// types change; an edit that breaks the file is refused like any bad file.
TEST_F(ConsoleTest, AReloadIsBuiltFromTheParsedFileUntilTheFileChanges) {
  engine::SceneManager& scenes = game->scenes();
  // Sets the file's time by hand, because two writes in quick succession may get the same time
  // where the file system keeps it coarsely. The two edits use 5 and 10 seconds ahead, so the
  // second differs from the first as well.
  const auto later = [this](const std::string& name, int seconds) {
    std::filesystem::last_write_time(
        dir / name, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds));
  };
  // Taken after the boot, which has read the panel's file already; a reload that reads nothing
  // leaves it as it is.
  const int read = scenes.filesRead();
  EXPECT_EQ(Run("press Counter.Add"), "ok");
  EXPECT_EQ(Run("load 0"), "ok");
  EXPECT_EQ(Run("frames 1"), "ok");
  EXPECT_EQ(Run("get Counter.count"), "ok 0") << "built afresh";
  EXPECT_EQ(scenes.filesRead(), read) << "from the scene parsed at start-up";

  // Still valid JSON, but the Counter has lost its required panel and label.
  Write("scenes/panel.json", R"({"objects": [{"name": "Counter", "components": [
      {"type": "Counter"}]}]})");
  later("scenes/panel.json", 5);
  EXPECT_EQ(Run("load 0").rfind("error: scene 0 \"Panel\" refused: ", 0), 0u);
  EXPECT_EQ(Run("get Counter.label"), "ok Coins: 0") << "the scene playing plays on";

  Write("scenes/panel.json", R"({"objects": [
      {"name": "Counter", "components": [{"type": "Counter", "panel": "Panel", "label": "Panel/Label"}]},
      {"name": "Panel", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "Coins: 9"}]}]}]})");
  later("scenes/panel.json", 10);
  EXPECT_EQ(Run("load 0"), "ok");
  EXPECT_EQ(Run("frames 1"), "ok");
  EXPECT_EQ(Run("get Counter.label"), "ok Coins: 9") << "the mended file, read again";

  const int mended = scenes.filesRead();
  engine::RegisterUiTypes(
      engine::Types());  // type infos made anew: the parsed scene holds old ones
  EXPECT_EQ(Run("load 0"), "ok");
  // The file has not been touched since the last load, so the one extra read is due to the renewed
  // types.
  EXPECT_EQ(scenes.filesRead(), mended + 1);
}

TEST_F(ConsoleTest, PreferencesDeviceTimeAndExpect) {
  EXPECT_EQ(Run("pref Coins"), "ok absent");
  EXPECT_EQ(Run("pref-set Coins int 12"), "ok");
  EXPECT_EQ(Run("pref-set Volume float 0.25"), "ok");
  // One space ends the word "string" and the rest of the line is the value, leading space, double
  // space and # included, so the reply has two spaces after "ok".
  EXPECT_EQ(Run("pref-set Name string  two  spaces # kept"), "ok");
  EXPECT_EQ(Run("pref Coins"), "ok 12");
  EXPECT_EQ(Run("pref Volume"), "ok 0.25");
  EXPECT_EQ(Run("pref Name"), "ok  two  spaces # kept");
  EXPECT_EQ(Run("pref-set Coins number 1").rfind("error:", 0), 0u);
  EXPECT_EQ(Run("pref-set Coins int x").rfind("error:", 0), 0u);
  // A number that is no number would be saved for every later run to read.
  for (const char* bad : {"nan", "-nan", "inf", "-inf", "1e39", ""}) {
    // 1e39 is an ordinary number but beyond the largest float, about 3.4e38, and would become
    // infinity. The empty entry leaves the command without a value.
    EXPECT_EQ(Run(std::string("pref-set Volume float ") + bad),
              fmt::format("error: pref-set: expected a finite number for Volume, got \"{}\"", bad));
  }
  // The refused values have not replaced the one saved before.
  EXPECT_EQ(Run("pref Volume"), "ok 0.25");

  EXPECT_EQ(Run("net off"), "ok");
  EXPECT_FALSE(game->device().InternetReachable());
  EXPECT_EQ(Run("device memory 1024"), "ok");
  EXPECT_EQ(game->device().SystemMemoryMB(), 1024);
  EXPECT_EQ(Run("device model Phone X 2"), "ok");
  // The model is the rest of the line, so it may contain spaces.
  EXPECT_EQ(game->device().DeviceModel(), "Phone X 2");
  EXPECT_EQ(Run("device safe-area"), "ok 0 0 0 0");
  EXPECT_EQ(Run("device safe-area 0.05 0 0.02 0.04"), "ok 0.05 0 0.02 0.04");
  EXPECT_FLOAT_EQ(game->safeArea().left, 0.05f);
  // An inset of 0.9 is cut to 0.25 and the command still succeeds; a wrong count of numbers, or
  // words in their place, is refused instead.
  EXPECT_EQ(Run("device safe-area 0.9 0 0 0"), "ok 0.25 0 0 0") << "most of the screen stays";
  for (const char* bad :
       {"device safe-area 0.1 0.1", "device safe-area a b c d", "device safe-area 0 0 0 0 0"}) {
    EXPECT_EQ(Run(bad), "error: device safe-area: expected four fractions, LEFT TOP RIGHT BOTTOM")
        << bad;
  }
  EXPECT_EQ(Run("device safe-area 0 0 0 0"), "ok 0 0 0 0");

  EXPECT_EQ(Run("advance 1.5"), "ok");
  // Time advances in steps of 1/60 s: 1.5 s make 90 frames. The count starts at 0 here, so none of
  // the commands before it ran a frame.
  EXPECT_EQ(game->clock().frameCount(), 90);
  EXPECT_EQ(Run("frames 10"), "ok");
  EXPECT_EQ(Run("advance -1").rfind("error:", 0), 0u);

  // The comparison is with the answer after "ok"; a command that fails makes `expect` fail too,
  // whatever value was expected.
  EXPECT_EQ(Run("expect pref Coins == 12"), "ok 12");
  EXPECT_EQ(Run("expect pref Coins == 13"),
            "error: expect: pref Coins gave \"12\", expected \"13\"");
  EXPECT_EQ(Run("expect get Nobody.x == 1").rfind("error: expect: get Nobody.x failed", 0), 0u);
}

// Numbers are checked whole, and a refusal says what was expected; nothing runs on a bad one.
TEST_F(ConsoleTest, NumbersAreCheckedAndErrorsSayWhatWasExpected) {
  struct Case {
    std::string line;
    std::string reply;
  };
  const std::string seconds = "error: advance: expected a number of seconds from 0 to 3600, got ";
  // Some rows are no numbers at all, others are numbers outside the range: 1e6 reads well but
  // exceeds 3600. 18446744073709551615 is the largest 64-bit unsigned value, so it counts as an
  // index and is past the end, while the longer row of nines is refused as an index altogether.
  const Case cases[] = {
      {"advance nan", seconds + "\"nan\""},
      {"advance inf", seconds + "\"inf\""},
      {"advance -inf", seconds + "\"-inf\""},
      {"advance 1e308", seconds + "\"1e308\""},
      {"advance 1e6", seconds + "\"1e6\""},
      {"advance 1x", seconds + "\"1x\""},
      {"frames 99999999999999999999",
       "error: frames: expected a whole number from 0 to 216000, got \"99999999999999999999\""},
      {"frames -1", "error: frames: expected a whole number from 0 to 216000, got \"-1\""},
      {"load 99999999999", "error: load: no scene has build index 99999999999"},
      {"get Counter.history.99999999999999999999999",
       "error: expected a list index after \"history.\", got \"99999999999999999999999\""},
      {"get Counter.history.18446744073709551615",
       "error: Counter.history has no entry 18446744073709551615"},
      {"press Counter.Add 3", "error: no button for Counter.Add 3 on screen"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), c.reply) << c.line;
  }
  EXPECT_EQ(game->clock().frameCount(), 0) << "no bad advance ran a frame";
  EXPECT_EQ(Run("advance 3600"), "ok");
  // The longest advance allowed: 3600 s at 60 frames a second are 216000 frames, the same limit
  // `frames` has.
  EXPECT_EQ(game->clock().frameCount(), 216000);
}

TEST_F(ConsoleTest, CommentsBlanksAndUnknownCommands) {
  std::istringstream script("# a comment\n\nscene  # trailing comment\nbogus\nscene\n");
  std::ostringstream out;
  // False because one command failed, yet the script runs on: the last "scene" is still answered.
  // The comment and the blank line add nothing to the output, so five lines give three replies.
  EXPECT_FALSE(game->console().Run(script, out));
  EXPECT_EQ(out.str(), "ok 0 Panel\nerror: unknown command \"bogus\"\nok 0 Panel\n");
}

TEST_F(ConsoleTest, LogReplyHasOneLinePerEntry) {
  const std::string reply = Run("log");
  ASSERT_EQ(reply.rfind("ok ", 0), 0u);
  // The reply opens with "ok" and the number of entries; stoi stops at the line break after it.
  // Each entry then begins with a line break and "| ", so the line breaks must add up to that
  // number.
  const int count = std::stoi(reply.substr(3));
  EXPECT_EQ(std::count(reply.begin(), reply.end(), '\n'), count);
  EXPECT_NE(reply.find("\n| [info] scene 0 \"Panel\" loaded"), std::string::npos);
}

}  // namespace
