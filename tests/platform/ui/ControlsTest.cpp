/*
 * UI components are driven directly, without pointer or keyboard events, and checked through what
 * they would show: a label's text, an image's fill, a tint. Some effects are read at once and
 * others after a frame has run. The last test reads the shared log instead, where values that
 * cannot be drawn are reported.
 */
#include <gtest/gtest.h>

#include "../TestWorld.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

TEST(InputField, KeepsToItsCharacterLimitInCharacters) {
  TestWorld w;
  auto& object = w.world.CreateObject("Name");
  auto& label = object.AddComponent<engine::Text>();
  auto& field = object.AddComponent<engine::InputField>();
  field.placeholder = "Your name";
  field.characterLimit = 5;
  w.Frames(1);
  EXPECT_EQ(label.text, "Your name");
  // "Zoë" is three characters but four bytes. The limit of 5 leaves room for two more, so
  // "Anderson" is cut to "An" instead of being refused whole.
  field.TypeText("Zoë");
  field.TypeText("Anderson");
  EXPECT_EQ(field.text, "ZoëAn");
  field.Backspace();
  EXPECT_EQ(field.text, "ZoëA");
  field.Backspace();
  // Takes off both bytes of "ë"; removing one would leave broken UTF-8.
  field.Backspace();
  EXPECT_EQ(field.text, "Zo");
  field.focused = true;
  w.Frames(1);
  // The caret is in the label only, not in field.text.
  EXPECT_EQ(label.text, "Zo|");
}

TEST(LoadingBar, ShowsItsProgressAsTheFillOfItsImage) {
  TestWorld w;
  auto& fill = w.world.CreateObject("Fill");
  auto& image = fill.AddComponent<engine::UiImage>();
  auto& bar = w.world.CreateObject("Bar").AddComponent<engine::LoadingBar>();
  bar.fill.id = fill.id();
  // Reaches the image without a frame, unlike the direct write to progress below, which is checked
  // after one.
  bar.SetProgress(0.25f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
  bar.progress = 1.5f;  // an animation overshooting
  w.Frames(1);
  EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
  w.world.Destroy(fill);
  w.Frames(1);
  bar.SetProgress(0.5f);  // a bar whose fill is gone draws nothing and does not fail
  EXPECT_FLOAT_EQ(bar.progress, 0.5f);
}

TEST(Button, LooksDisabledWhenItCannotBeClicked) {
  TestWorld w;
  auto& button = w.world.CreateObject("Play").AddComponent<engine::Button>();
  EXPECT_EQ(button.Tint(), button.normalColor);
  button.pressed = true;
  EXPECT_EQ(button.Tint(), button.pressedColor);
  // The button is still pressed here, so disabled wins over pressed.
  button.interactable = false;
  EXPECT_EQ(button.Tint(), button.disabledColor);
}

TEST(UiValues, ValuesThatCannotBeDrawnAreReportedWithTheObjectAndField) {
  TestWorld w;
  // The log is shared, so earlier lines could otherwise match below.
  engine::log::ClearRecent();
  auto& badge = w.world.CreateObject("Badge");
  // Inactive until every bad value is set, so that activation meets them all.
  badge.SetActive(false);
  auto& image = badge.AddComponent<engine::UiImage>();
  image.sprite = "star";
  image.fillDirection = "radial";
  badge.AddComponent<engine::Text>().alignment = "justify";
  badge.SetActive(true);
  const std::vector<std::string> lines = engine::log::Recent();
  const auto logged = [&lines](const std::string& part) {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(logged("object \"Badge\", Image.sprite: \"star\" is not a sprite (expected"));
  // A second bad field of the same image is reported too; the first does not hide it.
  EXPECT_TRUE(logged("object \"Badge\", Image.fillDirection: \"radial\" is not a direction"));
  EXPECT_TRUE(logged("object \"Badge\", Text.alignment: \"justify\" is not an alignment"));
}

}  // namespace
