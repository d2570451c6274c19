/*
 * Drives a headless engine through its console commands and checks both the reply text and what
 * the input did in the game. The fixture writes a small scene to a temporary folder and boots a
 * fresh engine on it for each test, so an input runs the whole way from the command through the
 * laid-out canvas to a button, a text field or a gesture subscriber. A counting component, the
 * haptics count and recorded swipe events show what was reached. Within a test the commands share
 * one engine, so later expectations depend on the focus, counts and held finger that earlier ones
 * left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTypes.h"

namespace {

// A menu behaviour the buttons call.
class MenuProbe : public engine::Component {
 public:
  int plays = 0;
  void Play() { ++plays; }
};

// A headless engine on a scene with a canvas: a play button at the top-right corner, a name
// field in the middle, a vibrate button, and a covered button under a blocking panel.
class InputCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterUiTypes(engine::Types());
    // The scene refers to the component and its operation by these strings, so both are registered
    // before Boot loads it.
    engine::Types().Register<MenuProbe>("MenuProbe").Operation("Play", &MenuProbe::Play);
    // The test's name keeps the folders of different tests apart when they run side by side.
    dir = std::filesystem::temp_directory_path() /
          ("busgame-input-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir / "scenes");
    Write("scenes.json",
          R"({"scenes": [{"index": 0, "name": "Menu", "file": "scenes/menu.json"}]})");
    // Hidden's own group lets rays through, so a press over it lands on Cover, whose group blocks
    // although it has no image or button of its own.
    Write("scenes/menu.json", R"({"objects": [
      {"name": "Menu", "components": [{"type": "MenuProbe"}, {"type": "HapticPulse"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
           "anchoredPosition": [-20, 20], "sizeDelta": [300, 150]},
          {"type": "Image", "sprite": "rounded"},
          {"type": "Button", "onClick": {"target": "Menu", "call": "MenuProbe.Play"}}]},
        {"name": "Name", "components": [
          {"type": "RectTransform", "sizeDelta": [600, 100]},
          {"type": "Image"}, {"type": "Text"},
          {"type": "InputField", "placeholder": "Your name", "characterLimit": 8}]},
        {"name": "Vibrate", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
           "sizeDelta": [200, 200]},
          {"type": "Image"},
          {"type": "Button", "onClick": {"target": "Menu", "call": "HapticPulse.MediumImpact"}}]},
        {"name": "Cover", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "sizeDelta": [400, 400]},
          {"type": "CanvasGroup"}],
         "children": [{"name": "Hidden", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "sizeDelta": [100, 100]},
          {"type": "CanvasGroup", "blocksRaycasts": false}, {"type": "Image"},
          {"type": "Button", "onClick": {"target": "Menu", "call": "MenuProbe.Play"}}]}]}]}]})");
    engine::EngineConfig config;
    config.content_dir = dir;
    config.device = engine::DeviceOverrides{2048, "Test", true, false};
    game = std::make_unique<engine::Engine>(config);
    // Boot returns a value on failure. A fatal assertion here makes gtest skip the test body, so
    // no test runs with a null probe; TearDown still runs.
    ASSERT_FALSE(game->Boot().has_value());
    // Borrowed from the world: the pointer is valid until TearDown resets the game.
    probe = game->world().FindByName("Menu")->GetComponent<MenuProbe>();
  }
  void TearDown() override {
    // The engine goes first, so it is no longer using its content folder when that is deleted.
    game.reset();
    std::filesystem::remove_all(dir);
  }
  // The folder must exist already, as ofstream creates none. The temporary stream closes at the
  // end of the statement, so the text is on disk before Boot reads it.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir / file) << text;
  }
  // Gives "ok", with a value if there is one, or "error: " with the reason. The result is
  // dereferenced unchecked, so pass only lines that yield one.
  std::string Run(const std::string& line) { return game->console().Execute(line)->Format(); }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> game;
  MenuProbe* probe = nullptr;
};

// Coordinates are fractions of the screen: 0.95 0.05 is pixel (1216, 36). At 2/3 px per unit Play
// is 200x100 px, spanning x 1066.7 to 1266.7 and y 13.3 to 113.3, so the point is inside.
TEST_F(InputCommands, ClickHitsTheButtonUnderThePoint) {
  // 1280x720 headless: the play button's top-right corner is 20 units (13.3 px) in.
  EXPECT_EQ(Run("click 0.95 0.05"), "ok Canvas/Play");
  EXPECT_EQ(probe->plays, 1);
  EXPECT_EQ(Run("click 0.05 0.95"), "ok Canvas/Vibrate");
  EXPECT_EQ(Run("haptics"), "ok 1");
  // Pixel (384, 576) is right of Vibrate, which ends at x 133.3, and below both Name and Cover.
  EXPECT_EQ(Run("click 0.3 0.8"), "error: click: nothing on the screen at 0.3 0.8");
  EXPECT_EQ(Run("click 0.02 0.02"),
            "error: click: nothing clickable there (Canvas/Cover is on top)");
  EXPECT_EQ(probe->plays, 1);
  // Too few numbers, one past the 0 to 1 range, words and one number too many. rfind from position
  // 0 can match only at the start, which makes it a prefix test.
  for (const char* bad : {"click", "click 0.5", "click 2 0.5", "click a b", "click 0.5 0.5 0.5"}) {
    EXPECT_EQ(Run(bad).rfind("error: click: usage", 0), 0u) << bad;
  }
}

TEST_F(InputCommands, TapHitsTheCentreOfAShownElementAsAFingerDoes) {
  EXPECT_EQ(Run("tap Play"), "ok Canvas/Play");
  EXPECT_EQ(Run("tap Canvas/Play"), "ok Canvas/Play");
  // A bare name and a full path reach the same button, and each tap is a click of its own.
  EXPECT_EQ(probe->plays, 2);
  EXPECT_EQ(Run("tap Vibrate"), "ok Canvas/Vibrate");
  EXPECT_EQ(Run("haptics"), "ok 1");
  // What lies on top takes the tap: the hidden button under its cover is never reached.
  EXPECT_EQ(Run("tap Hidden"),
            "error: tap Hidden: nothing clickable there (Canvas/Cover is on top)");
  EXPECT_EQ(probe->plays, 2);
  EXPECT_EQ(Run("tap Nowhere"), "error: tap: no shown element is named \"Nowhere\"");
  // An inactive element is not shown, so it gets the same error as a name that does not exist.
  game->world().FindByName("Play")->SetActive(false);
  EXPECT_EQ(Run("tap Play"), "error: tap: no shown element is named \"Play\"");
}

TEST_F(InputCommands, TypeFillsTheFocusedFieldUpToItsLimit) {
  EXPECT_EQ(Run("type Ada"), "error: type: no input field has the focus (click one first)");
  EXPECT_EQ(Run("click 0.5 0.5"), "ok Canvas/Name");
  // The reply is the field's whole text, not just what was added. "Ada Love" fills the 8
  // characters, so the next four are dropped without an error.
  EXPECT_EQ(Run("type Ada Love"), "ok Ada Love");
  EXPECT_EQ(Run("type lace"), "ok Ada Love");  // 8 characters at most
  EXPECT_EQ(Run("get InputField.text"), "ok Ada Love");
  EXPECT_EQ(Run("click 0.95 0.05"), "ok Canvas/Play");  // pressing elsewhere ends the typing
  EXPECT_EQ(Run("type more").rfind("error", 0), 0u);
}

TEST_F(InputCommands, SwipeProducesTheGestureEventsOfARealDrag) {
  std::vector<engine::SwipeEvent> starts, moves, ends;
  auto& gestures = game->input().gestures();
  gestures.OnSwipeStart([&](const engine::SwipeEvent& e) { starts.push_back(e); });
  gestures.OnSwipe([&](const engine::SwipeEvent& e) { moves.push_back(e); });
  gestures.OnSwipeEnd([&](const engine::SwipeEvent& e) { ends.push_back(e); });
  struct Case {
    const char* command;
    engine::SwipeDirection direction;
  };
  const Case cases[] = {{"swipe 0.5 0.5 left", engine::SwipeDirection::Left},
                        {"swipe 0.5 0.5 right", engine::SwipeDirection::Right},
                        {"swipe 0.25 0.75 up", engine::SwipeDirection::Up},
                        {"swipe 0.25 0.25 down", engine::SwipeDirection::Down}};
  for (const Case& c : cases) {
    // Emptied for each case, so that the sizes below count one swipe.
    starts.clear(), moves.clear(), ends.clear();
    EXPECT_EQ(Run(c.command), "ok") << c.command;
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(moves.empty());
    // At the press the finger has not travelled yet, so there is no direction to report.
    EXPECT_EQ(starts[0].direction, engine::SwipeDirection::None);
    EXPECT_EQ(ends[0].direction, c.direction) << c.command;
    EXPECT_EQ(moves.back().direction, c.direction);
    EXPECT_EQ(ends[0].start, starts[0].position);
  }
  // The vectors still hold the last case: 0.25 of 1280 is 320 and 0.25 of 720 is 180.
  EXPECT_EQ(starts[0].position, glm::vec2(320, 180));  // pixels of the 1280x720 screen
  EXPECT_EQ(Run("swipe 0.5 0.5 sideways").rfind("error: swipe: usage", 0), 0u);
  EXPECT_EQ(Run("swipe 0.5 left").rfind("error: swipe: usage", 0), 0u);
  // Neither the finished swipes nor the refused ones leave a finger down.
  EXPECT_FALSE(game->input().PointerHeld());
}

TEST_F(InputCommands, FingerHoldsAndReleasesWithoutSwiping) {
  int starts = 0, ends = 0;
  // Starts as a value the test does not expect, so the None checked below must have come from the
  // end event.
  engine::SwipeDirection last = engine::SwipeDirection::Other;
  game->input().gestures().OnSwipeStart([&](const engine::SwipeEvent&) { ++starts; });
  game->input().gestures().OnSwipeEnd([&](const engine::SwipeEvent& e) {
    ++ends;
    last = e.direction;
  });
  EXPECT_EQ(Run("finger down"), "ok");
  EXPECT_TRUE(game->input().PointerHeld());
  EXPECT_EQ(Run("finger down"), "ok");  // still the same finger
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Run("finger up"), "ok");
  EXPECT_FALSE(game->input().PointerHeld());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(last, engine::SwipeDirection::None);  // a tap, not a swipe
  EXPECT_EQ(Run("finger sideways"), "error: finger: expected down or up, got \"sideways\"");
}

}  // namespace
