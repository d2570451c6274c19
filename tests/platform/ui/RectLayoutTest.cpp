#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/SafeArea.h"

namespace {

using engine::RectTransform;
using engine::UiRect;

struct Screen {
  const char* name;
  glm::vec2 pixels;
};

const Screen kScreens[] = {
    {"16:9", {1920, 1080}},
    {"4:3", {1024, 768}},
    {"19.5:9 landscape", {2340, 1080}},
    {"9:19.5 portrait", {1080, 2340}},
};

// Where a 200x100 button sits on each screen, by its anchor.
struct Placement {
  const char* name;
  glm::vec2 anchor;  // anchorMin = anchorMax = pivot
  glm::vec2 offset;  // canvas units from the anchored corner, inward
};

// Anchors run from 0 at the left and top to 1 at the right and bottom. An inward offset is
// therefore negative at the right and bottom.
const Placement kCorners[] = {
    {"top-left", {0, 0}, {30, 30}},     {"top-right", {1, 0}, {-30, 30}},
    {"bottom-left", {0, 1}, {30, -30}}, {"bottom-right", {1, 1}, {-30, -30}},
    {"centre", {0.5f, 0.5f}, {0, 0}},
};

// Matches by object address, not name. A missing object is recorded as a failure and gives a
// default rect, so the test carries on.
UiRect FindRect(const std::vector<engine::UiNode>& nodes, const engine::GameObject& object) {
  for (const engine::UiNode& node : nodes) {
    if (node.object == &object) return node.rect;
  }
  ADD_FAILURE() << object.name() << " was not laid out";
  return {};
}

TEST(RectLayout, CornerAnchoredButtonsKeepTheirMarginOnEveryScreenShape) {
  for (const Screen& screen : kScreens) {
    // A new scene for each screen keeps the names unique, as the buttons are found by name after
    // the layout.
    UiTestScene scene;
    const float scale = scene.canvas.GetComponent<engine::Canvas>()->ScaleFactor(screen.pixels);
    for (const Placement& place : kCorners) {
      auto& object = scene.world.CreateObject(place.name, &scene.canvas);
      auto& rect = object.AddComponent<RectTransform>();
      // With both anchors on one point there is nothing to stretch, so sizeDelta is the button's
      // size itself.
      rect.anchorMin = rect.anchorMax = rect.pivot = place.anchor;
      rect.anchoredPosition = place.offset;
      rect.sizeDelta = {200, 100};
    }
    const auto nodes = engine::LayoutCanvases(scene.world, screen.pixels);
    for (const Placement& place : kCorners) {
      SCOPED_TRACE(std::string(screen.name) + " " + place.name);
      const UiRect got = FindRect(nodes, *scene.world.FindByName(place.name));
      const glm::vec2 size = glm::vec2(200, 100) * scale;
      // The anchored corner of the button lies on the same corner of the screen, offset by the
      // scaled margin; the button's size scales with the canvas.
      const glm::vec2 corner = got.min + size * place.anchor;
      // At 1920x1080 the scale is 1, so the bottom-right button has its far corner at (1890, 1050)
      // and its min at (1690, 950).
      const glm::vec2 expected = screen.pixels * place.anchor + place.offset * scale;
      EXPECT_NEAR(corner.x, expected.x, 0.01f);
      EXPECT_NEAR(corner.y, expected.y, 0.01f);
      EXPECT_NEAR(got.size.x, size.x, 0.01f);
      EXPECT_NEAR(got.size.y, size.y, 0.01f);
      EXPECT_GE(got.min.x, -0.01f);
      EXPECT_GE(got.min.y, -0.01f);
      EXPECT_LE(got.max().x, screen.pixels.x + 0.01f);
      EXPECT_LE(got.max().y, screen.pixels.y + 0.01f);
    }
  }
}

TEST(RectLayout, StretchedElementsFollowTheScreenEdges) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    UiTestScene scene;
    const float scale = scene.canvas.GetComponent<engine::Canvas>()->ScaleFactor(screen.pixels);
    // A bar across the bottom, 120 units high, with 10 units of margin left and right.
    auto& bar = scene.world.CreateObject("Bar", &scene.canvas);
    // The anchors span the full width, so sizeDelta.x is added to the parent's width: at 1920x1080
    // the bar is 1920 - 20 = 1900 wide. Vertically they meet at the bottom, so 120 is the height
    // itself.
    auto& rect = bar.AddComponent<RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    // The middle pivot splits the -20 evenly into 10 on each side; the 1 puts the bar's lower edge
    // on the screen's.
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {-20, 120};
    // A full-screen backdrop and a child filling the bar (no RectTransform of its own).
    auto& backdrop = scene.world.CreateObject("Backdrop", &scene.canvas);
    auto& full = backdrop.AddComponent<RectTransform>();
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    auto& label = scene.world.CreateObject("Label", &bar);

    const auto nodes = engine::LayoutCanvases(scene.world, screen.pixels);
    const UiRect got = FindRect(nodes, bar);
    EXPECT_NEAR(got.min.x, 10 * scale, 0.01f);
    EXPECT_NEAR(got.max().x, screen.pixels.x - 10 * scale, 0.01f);
    EXPECT_NEAR(got.max().y, screen.pixels.y, 0.01f);
    EXPECT_NEAR(got.size.y, 120 * scale, 0.01f);
    const UiRect whole = FindRect(nodes, backdrop);
    EXPECT_NEAR(whole.size.x, screen.pixels.x, 0.01f);
    EXPECT_NEAR(whole.size.y, screen.pixels.y, 0.01f);
    const UiRect inner = FindRect(nodes, label);
    // Compared exactly: the child takes over its parent's rect unchanged.
    EXPECT_EQ(inner.min, got.min);
    EXPECT_EQ(inner.size, got.size);
  }
}

// A notch on the left and a gesture bar below, as a phone held sideways reports them: every
// corner-anchored button keeps its margin from the safe area's edge, not the screen's, and the
// canvas scales to the part of the screen it is left. A report beyond reason is cut back.
TEST(RectLayout, CornerAnchoredButtonsKeepClearOfTheNotchAndCorners) {
  const struct {
    const char* name;
    engine::SafeArea reported;
    engine::SafeArea used;
  } cases[] = {
      {"notch left, bar below", {0.05f, 0.0f, 0.0f, 0.04f}, {0.05f, 0.0f, 0.0f, 0.04f}},
      {"rounded corners all round", {0.03f, 0.02f, 0.03f, 0.02f}, {0.03f, 0.02f, 0.03f, 0.02f}},
      {"nonsense", {-0.2f, 0.9f, std::nanf(""), 0.0f}, {0.0f, 0.25f, 0.0f, 0.0f}},
  };
  const glm::vec2 screen{2340, 1080};
  for (const auto& c : cases) {
    UiTestScene scene;
    scene.world.mutable_services().safeArea = &c.reported;
    const glm::vec2 min{c.used.left * screen.x, c.used.top * screen.y};
    const glm::vec2 safe =
        screen - min - glm::vec2(c.used.right * screen.x, c.used.bottom * screen.y);
    const float scale = scene.canvas.GetComponent<engine::Canvas>()->ScaleFactor(safe);
    for (const Placement& place : kCorners) {
      auto& object = scene.world.CreateObject(place.name, &scene.canvas);
      auto& rect = object.AddComponent<RectTransform>();
      rect.anchorMin = rect.anchorMax = rect.pivot = place.anchor;
      rect.anchoredPosition = place.offset;
      rect.sizeDelta = {200, 100};
    }
    const auto nodes = engine::LayoutCanvases(scene.world, screen);
    for (const Placement& place : kCorners) {
      SCOPED_TRACE(std::string(c.name) + " " + place.name);
      const UiRect got = FindRect(nodes, *scene.world.FindByName(place.name));
      const glm::vec2 size = glm::vec2(200, 100) * scale;
      const glm::vec2 corner = got.min + size * place.anchor;
      const glm::vec2 expected = min + safe * place.anchor + place.offset * scale;
      EXPECT_NEAR(corner.x, expected.x, 0.01f);
      EXPECT_NEAR(corner.y, expected.y, 0.01f);
      EXPECT_NEAR(got.size.x, size.x, 0.01f);
      EXPECT_GE(got.min.x, min.x - 0.01f);
      EXPECT_GE(got.min.y, min.y - 0.01f);
      EXPECT_LE(got.max().x, min.x + safe.x + 0.01f);
      EXPECT_LE(got.max().y, min.y + safe.y + 0.01f);
    }
  }
}

// At 3840x540 the width is 2 times the reference and the height 0.5 times, with base-2 logarithms
// 1 and -1. Their even blend is 0, which gives a scale of 1; a plain average of 2 and 0.5 would
// give 1.25.
TEST(RectLayout, ScaleBlendsWidthAndHeightLogarithmically) {
  engine::Canvas canvas;
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({1920, 1080}), 1.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({3840, 2160}), 2.0f);
  // Twice the width and half the height cancel out at an even match.
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({3840, 540}), 1.0f);
  // At 1 the height alone decides, at 0 the width alone.
  canvas.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({3840, 540}), 0.5f);
  canvas.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(canvas.ScaleFactor({3840, 540}), 2.0f);
}

// Expand fits the whole reference screen on every shape: a tall phone and a tablet each get the
// reference's 1920x1080 units at least, the extra along their longer side.
TEST(RectLayout, ExpandKeepsTheWholeReferenceOnEveryShape) {
  engine::Canvas canvas;
  canvas.screenMatchMode = "Expand";
  const struct {
    glm::vec2 screen;
    glm::vec2 units;
  } cases[] = {{{1920, 1080}, {1920, 1080}},
               {{2340, 1080}, {2340, 1080}},
               {{2048, 1536}, {1920, 1440}},
               {{1080, 2340}, {1920, 4160}},
               {{3840, 2160}, {1920, 1080}}};
  for (const auto& c : cases) {
    const glm::vec2 units = c.screen / canvas.ScaleFactor(c.screen);
    EXPECT_NEAR(units.x, c.units.x, 0.5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(units.y, c.units.y, 0.5f) << c.screen.x << "x" << c.screen.y;
  }
}

TEST(RectLayout, HiddenObjectsAndTheirChildrenAreLeftOut) {
  UiTestScene scene;
  auto& panel = scene.Element("Panel", {0, 0}, {100, 100});
  scene.Element("Inside", {0, 0}, {10, 10}, &panel);
  // Only the panel is switched off; the child goes with it though its own flag is untouched.
  panel.SetActive(false);
  const auto nodes = engine::LayoutCanvases(scene.world, {1920, 1080});
  // The canvas is a node itself, so one remains.
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].object, &scene.canvas);
}

TEST(RectLayout, CanvasGroupsMultiplyAlphaAndPassTheirLocksDown) {
  UiTestScene scene;
  auto& outer = scene.Element("Outer", {0, 0}, {100, 100});
  auto& outer_group = outer.AddComponent<engine::CanvasGroup>();
  outer_group.alpha = 0.5f;
  outer_group.interactable = false;
  auto& inner = scene.Element("Inner", {0, 0}, {10, 10}, &outer);
  auto& inner_group = inner.AddComponent<engine::CanvasGroup>();
  inner_group.alpha = 0.5f;
  inner_group.blocksRaycasts = false;
  const auto nodes = engine::LayoutCanvases(scene.world, {1920, 1080});
  // The order is canvas, outer, inner.
  ASSERT_EQ(nodes.size(), 3u);
  // 0.5 * 0.5 from the two groups.
  EXPECT_FLOAT_EQ(nodes[2].alpha, 0.25f);
  // Inner never set this itself; the lock comes from outer.
  EXPECT_FALSE(nodes[2].interactable);
  EXPECT_FALSE(nodes[2].raycastable);
  // Locks do not travel up: inner's blocksRaycasts leaves outer raycastable.
  EXPECT_TRUE(nodes[1].raycastable);
}

}  // namespace
