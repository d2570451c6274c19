#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEventSystem.h"

namespace {

// On a 1920x1080 screen canvas units are pixels.
class HitTest : public ::testing::Test {
 protected:
  UiTestScene scene;
  engine::UiEventSystem ui{scene.world};

  void SetUp() override { ui.SetScreenSize({1920, 1080}); }

  // A full press and release at one pixel, as a tap.
  void Tap(glm::vec2 pixel) {
    ui.PointerDown(pixel);
    EXPECT_EQ(ui.PointerUp(pixel), std::nullopt);
  }
};

TEST_F(HitTest, AClickRunsTheButtonsBinding) {
  scene.MakeButton("Play", {100, 100}, {200, 80});
  Tap({150, 120});
  EXPECT_EQ(scene.counter->clicks, 1);
  EXPECT_EQ(scene.counter->last, "Play");
  Tap({50, 50});  // beside it
  EXPECT_EQ(scene.counter->clicks, 1);
}

TEST_F(HitTest, TopmostElementWins) {
  scene.MakeButton("Below", {100, 100}, {200, 200});
  scene.MakeButton("Above", {150, 150}, {200, 200});  // a later sibling draws over
  Tap({160, 160});
  EXPECT_EQ(scene.counter->last, "Above");
  Tap({110, 110});
  EXPECT_EQ(scene.counter->last, "Below");
  // A canvas with a higher sort order is on top whatever its creation order.
  auto& popup = scene.world.CreateObject("Popup");
  popup.AddComponent<engine::Canvas>().sortOrder = 5;
  scene.MakeButton("Popped", {0, 0}, {400, 400}, &popup);
  Tap({160, 160});
  EXPECT_EQ(scene.counter->last, "Popped");
}

TEST(HitTesting, BlockedOrDisabledButtonsAreNotClicked) {
  // The button lies in a full-screen holder; a full-screen cover is drawn over both.
  struct Case {
    const char* name;
    void (*setup)(engine::Button& button, engine::GameObject& holder, engine::GameObject& cover);
    const char* blocked_by;  // the path the hit test names; "" when the button is clicked
  };
  const Case cases[] = {
      {"disabled button",
       [](engine::Button& b, engine::GameObject&, engine::GameObject&) { b.interactable = false; },
       "Canvas/Holder/Target"},
      {"non-interactable group above it",
       [](engine::Button&, engine::GameObject& holder, engine::GameObject&) {
         holder.AddComponent<engine::CanvasGroup>().interactable = false;
       },
       "Canvas/Holder/Target"},
      {"opaque image over it",
       [](engine::Button&, engine::GameObject&, engine::GameObject& cover) {
         cover.AddComponent<engine::UiImage>();
       },
       "Canvas/Cover"},
      {"blocking canvas group over it",
       [](engine::Button&, engine::GameObject&, engine::GameObject& cover) {
         cover.AddComponent<engine::CanvasGroup>();
       },
       "Canvas/Cover"},
      {"cover whose group lets clicks through",
       [](engine::Button&, engine::GameObject&, engine::GameObject& cover) {
         cover.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
         cover.AddComponent<engine::UiImage>();
       },
       ""},
      {"hidden cover",
       [](engine::Button&, engine::GameObject&, engine::GameObject& cover) {
         cover.AddComponent<engine::UiImage>();
         cover.SetActive(false);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiTestScene scene;
    engine::UiEventSystem ui{scene.world};
    ui.SetScreenSize({1920, 1080});
    auto& holder = scene.Element("Holder", {0, 0}, {1920, 1080});
    engine::Button& button = scene.MakeButton("Target", {100, 100}, {200, 200}, &holder);
    auto& cover = scene.Element("Cover", {0, 0}, {1920, 1080});
    c.setup(button, holder, cover);
    EXPECT_EQ(ui.HitTest({150, 150}).blocked_by, c.blocked_by);
    ui.PointerDown({150, 150});
    ui.PointerUp({150, 150});
    EXPECT_EQ(scene.counter->clicks, std::string(c.blocked_by).empty() ? 1 : 0);
  }
}

TEST_F(HitTest, ReleasingOffTheButtonCancelsTheClick) {
  engine::Button& button = scene.MakeButton("Play", {100, 100}, {200, 80});
  ui.PointerDown({150, 120});
  EXPECT_TRUE(button.pressed);
  EXPECT_EQ(button.Tint(), button.pressedColor);
  ui.PointerUp({900, 900});
  EXPECT_FALSE(button.pressed);
  EXPECT_EQ(scene.counter->clicks, 0);
}

TEST_F(HitTest, SmallButtonsTakeTouchesAroundThem) {
  engine::Button& button = scene.MakeButton("Close", {500, 500}, {40, 40});
  button.minTouchSize = 100;
  Tap({490, 490});  // 10 px off its corner, inside the 100x100 target around its centre
  EXPECT_EQ(scene.counter->clicks, 1);
  Tap({440, 440});
  EXPECT_EQ(scene.counter->clicks, 1);
}

TEST_F(HitTest, PressingAFieldFocusesItAndPressingElsewhereLetsGo) {
  auto& object = scene.Element("Name", {100, 100}, {400, 80});
  auto& field = object.AddComponent<engine::InputField>();
  Tap({200, 120});
  EXPECT_EQ(ui.focused(), &field);
  EXPECT_TRUE(field.focused);
  Tap({1000, 1000});
  EXPECT_EQ(ui.focused(), nullptr);
  EXPECT_FALSE(field.focused);
}

}  // namespace

// A held button (a horn, a pedal) acts on the finger going down and coming up, even when the
// finger slides off before it lifts; a second click action runs after the first.
TEST_F(HitTest, HeldButtonsActOnDownAndUpAndClicksMayRunTwoActions) {
  engine::Button& horn = scene.MakeButton("Horn", {100, 100}, {200, 80});
  horn.onDown = {scene.counter_object.ref(), "ClickCounter", "Hit", "down", true};
  horn.onUp = {scene.counter_object.ref(), "ClickCounter", "Hit", "up", true};
  ui.PointerDown({150, 120});
  EXPECT_EQ(scene.counter->last, "down");
  ui.PointerUp({900, 900});
  EXPECT_EQ(scene.counter->last, "up");
  EXPECT_EQ(scene.counter->clicks, 2) << "released off the button: no click";

  engine::Button& city = scene.MakeButton("City", {400, 100}, {200, 80});
  city.alsoOnClick = {scene.counter_object.ref(), "ClickCounter", "Hit", "panel", true};
  Tap({450, 120});
  EXPECT_EQ(scene.counter->clicks, 4);
  EXPECT_EQ(scene.counter->last, "panel");
}

// A finger down on a slider's track and dragged along it sets the value from where it is across
// the track, telling the binding each change; a value past either end stays at that end.
TEST_F(HitTest, DraggingASliderSetsItsValueAcrossTheTrack) {
  engine::GameObject& track = scene.Element("Volume", {100, 100}, {400, 40});
  track.AddComponent<engine::UiImage>();
  auto& slider = track.AddComponent<engine::Slider>();
  slider.onValueChanged = {scene.counter_object.ref(), "ClickCounter", "Hit", "", true};
  engine::GameObject& fill = scene.Element("Fill", {0, 0}, {400, 40}, &track);
  slider.fill = fill.ref();
  auto& fill_image = fill.AddComponent<engine::UiImage>();
  fill_image.raycastTarget = false;

  ui.PointerDown({200, 120});
  EXPECT_FLOAT_EQ(slider.value, 0.25f);
  EXPECT_EQ(scene.counter->last, "0.25");
  EXPECT_FLOAT_EQ(fill_image.fillAmount, 0.25f);
  ui.PointerMove({400, 300});  // off the track, still held
  EXPECT_FLOAT_EQ(slider.value, 0.75f);
  ui.PointerMove({900, 120});
  ui.PointerUp({900, 120});
  EXPECT_FLOAT_EQ(slider.value, 1.0f);
  EXPECT_EQ(scene.counter->last, "1");
  const int changes = scene.counter->clicks;
  ui.PointerMove({100, 120});  // no finger down: nothing moves
  EXPECT_FLOAT_EQ(slider.value, 1.0f);
  EXPECT_EQ(scene.counter->clicks, changes);
}
