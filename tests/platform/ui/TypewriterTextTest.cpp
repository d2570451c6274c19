/*
 * Text is revealed by running a fixed number of 1/60 s frames and reading the label after them.
 * Each test builds an inactive object, sets the rate and usually the text, then activates it to
 * start the typing.
 */
#include <gtest/gtest.h>

#include "../TestWorld.h"
#include "platform/ui/Text.h"
#include "platform/ui/TypewriterText.h"

namespace {

// The base is built first, then the members in order: object needs world, and text needs object.
struct Typewriter : TestWorld {
  engine::GameObject& object = world.CreateObject("Story");
  engine::Text& text = object.AddComponent<engine::Text>();
  engine::TypewriterText* writer = nullptr;

  explicit Typewriter(float per_second) {
    // Enabling starts the typing, so the object stays off until the test has set it up.
    object.SetActive(false);
    writer = &object.AddComponent<engine::TypewriterText>();
    writer->charactersPerSecond = per_second;
  }
};

TEST(TypewriterText, RevealsCharactersOnTheGameClock) {
  Typewriter t(10);
  t.writer->fullText = "Hello bus";
  t.object.SetActive(true);  // plays on enable
  struct Step {
    int frames;  // 1/60 s frames since the previous step
    const char* shown;
  };
  // At 10 a second a character takes 6 frames. The totals are 0, 5, 6, 12, 36 and 96 frames; the
  // last would allow 16 characters, but the text ends at 9.
  const Step steps[] = {{0, ""}, {5, ""}, {1, "H"}, {6, "He"}, {24, "Hello "}, {60, "Hello bus"}};
  for (const Step& step : steps) {
    t.Frames(step.frames);
    EXPECT_EQ(t.text.text, step.shown) << "after " << t.clock.time() << " s";
  }
  EXPECT_FALSE(t.writer->typing());
}

TEST(TypewriterText, FastRatesRevealSeveralCharactersAFrame) {
  Typewriter t(600);  // 10 a frame
  t.writer->fullText = std::string(25, 'x');
  t.object.SetActive(true);
  t.Frames(1);
  EXPECT_EQ(t.text.text.size(), 10u);
  // Three frames allow 30 characters, capped at 25.
  t.Frames(2);
  EXPECT_EQ(t.text.text.size(), 25u);
}

TEST(TypewriterText, StandsStillWhileTheGameIsPaused) {
  Typewriter t(10);
  t.writer->fullText = "Pause";
  t.object.SetActive(true);
  t.Frames(12);
  EXPECT_EQ(t.text.text, "Pa");
  t.clock.SetTimeScale(0);
  t.Frames(120);
  EXPECT_EQ(t.text.text, "Pa");
  t.clock.SetTimeScale(1);
  // Only these 6 frames count; the 120 paused ones are not caught up.
  t.Frames(6);
  EXPECT_EQ(t.text.text, "Pau");
}

TEST(TypewriterText, SettingTheTextStartsOverAndSkipShowsItAll) {
  Typewriter t(10);
  t.object.SetActive(true);
  t.writer->SetText("Straße");  // characters, not bytes: ß is two bytes
  t.Frames(30);
  EXPECT_EQ(t.text.text, "Straß");
  t.writer->SetText("Go");
  // The old text goes at once, before a frame runs.
  EXPECT_EQ(t.text.text, "");
  t.Frames(6);
  EXPECT_EQ(t.text.text, "G");
  t.writer->Skip();
  EXPECT_EQ(t.text.text, "Go");
  EXPECT_FALSE(t.writer->typing());
}

}  // namespace
