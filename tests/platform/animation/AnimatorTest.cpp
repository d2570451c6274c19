/*
 * Plays small clips written as JSON and checks what the Animator does to objects over counted
 * frames. The fixture parses each clip, attaches an Animator and hands it the clip; tests then
 * call Play, SetBool or a named operation, step the world and read back poses, fields, progress
 * and log lines. Most expected values come from 1/60 s frames, so 15 frames are 0.25 s, half of
 * the 0.5 s slide. The last test takes the whole route from scene JSON through a clip file on
 * disk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../TestWorld.h"
#include "platform/animation/AnimationTrack.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipParser.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace {

using engine::Animator;
using engine::GameObject;

// 0.5 s from the origin to (10, 20, 0).
const char* kSlide = R"("slide": {"tracks": [{"property": "position", "keys": [
    {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [10, 20, 0]}]}]})";

// One check per axis, so a failure shows which one is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

// Matches any part of a recent log line. SetUp clears those lines, so a hit comes from the running
// test.
bool Logged(const std::string& fragment) {
  for (const std::string& line : engine::log::Recent()) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tracks name fields such as "CanvasGroup.alpha", which the parser looks up in this registry,
    // so types must be registered before a clip is parsed.
    engine::RegisterUiTypes(engine::Types());
    engine::RegisterAnimationTypes(engine::Types());
    engine::log::ClearRecent();
  }

  // A clip of the given states; `head` adds top-level keys ("default", "parameters").
  static std::shared_ptr<const engine::AnimationClip> Clip(const std::string& states,
                                                           const std::string& head = "") {
    // The head is pasted straight before "states", so a non-empty one must end with a comma, as in
    // "default": "slide", with the comma included.
    auto result = engine::ParseClip("{" + head + R"("states": {)" + states + "}}", "test.json",
                                    engine::Types());
    // The result holds either a clip or a fault text. A fault fails the test but still returns an
    // empty clip, so callers get a usable pointer.
    if (auto* fault = std::get_if<std::string>(&result)) {
      ADD_FAILURE() << *fault;
      return std::make_shared<const engine::AnimationClip>();
    }
    return std::make_shared<const engine::AnimationClip>(
        std::move(std::get<engine::AnimationClip>(result)));
  }

  // The clip is set after the component is added, so on a visible object a default state starts
  // inside SetClip, before this returns.
  Animator& Animate(GameObject& object, const std::string& states, const std::string& head = "") {
    Animator& animator = object.AddComponent<Animator>();
    animator.SetClip(Clip(states, head));
    return animator;
  }

  TestWorld t;
};

// A sample started from where the last one was gives what a search from the first key gives,
// whether time goes on, wraps round a loop, jumps or goes back.
TEST(AnimationTrackTest, ASampleFromTheLastKeyMatchesOneFromTheStart) {
  engine::AnimationTrack track;
  track.value = engine::TrackValue::Vec3;
  // Values t * t and -t differ at each key and the gaps are uneven, so picking the wrong pair of
  // keys changes the result.
  for (float t : {0.0f, 0.25f, 0.3f, 0.8f, 1.5f})
    track.keys.push_back({t, glm::vec4(t * t, -t, 1, 0)});
  // One hint is carried through the whole list of times, so each sample starts from the place the
  // previous one left.
  size_t hint = 0;
  // The times include one before the first key, several exactly on keys, one past the last key,
  // and jumps backwards such as 2.0 to 0.05.
  for (float time : {-1.0f, 0.0f, 0.1f, 0.2f, 0.26f, 0.29f, 0.3f, 0.31f, 0.9f, 1.4f, 1.5f, 2.0f,
                     0.05f, 1.2f, 0.27f, 0.25f, 0.0f}) {
    // Equality is exact on purpose: both calls should reach the same pair of keys and do the same
    // arithmetic.
    EXPECT_EQ(track.Sample(time, hint), track.Sample(time)) << "at " << time;
  }
}

TEST_F(AnimatorTest, AStateMovesItsObjectOverItsAuthoredTimeAndHoldsTheEnd) {
  GameObject& panel = t.world.CreateObject("Panel");
  Animator& animator = Animate(panel, kSlide);
  struct Case {
    int frames;
    glm::vec3 position;
    float normalized;
  };
  // The slide lasts 30 frames. Frame 15 is halfway, at (5, 10, 0), and frame 90 still shows the
  // end pose with progress held at 1.
  const std::vector<Case> cases = {
      {0, {0, 0, 0}, 0}, {15, {5, 10, 0}, 0.5f}, {30, {10, 20, 0}, 1}, {90, {10, 20, 0}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    // Each case replays the same animator, so a state that has already finished must also start
    // again from its beginning.
    ASSERT_TRUE(animator.Play("slide"));
    t.Frames(c.frames);
    ExpectNear(panel.transform().localPosition(), c.position);
    EXPECT_NEAR(animator.normalizedTime(), c.normalized, 1e-3);
    EXPECT_EQ(animator.finished(), c.normalized == 1);
  }
}

TEST_F(AnimatorTest, PlayRestartsTheStateFromItsFirstFrameAtOnce) {
  GameObject& panel = t.world.CreateObject("Panel");
  Animator& animator = Animate(panel, kSlide);
  animator.Play("slide");
  t.Frames(20);
  animator.Play("slide");
  // No frame has run since the second Play, so Play itself must have written the first key's pose.
  ExpectNear(panel.transform().localPosition(), {0, 0, 0});
  EXPECT_EQ(animator.currentState(), "slide");
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
  t.Frames(15);
  ExpectNear(panel.transform().localPosition(), {5, 10, 0});
}

TEST_F(AnimatorTest, ALoopingStateWrapsAndAHoldingOneStopsWritingAtItsEnd) {
  struct Case {
    bool loop;
    float y_after_1_25_s;
    float normalized;
  };
  // After 75 frames, 1.25 s, the loop is 0.25 s into its second round, halfway up to y = 1, so y
  // is 0.5. Its progress keeps counting past 1 to 1.25, while the holding state stops at 1 with y
  // back at 0.
  for (const Case& c : {Case{true, 0.5f, 1.25f}, Case{false, 0, 1}}) {
    SCOPED_TRACE(c.loop);
    GameObject& walker = t.world.CreateObject("Walker");
    Animator& animator = Animate(walker, std::string(R"("bob": {"length": 1, "loop": )") +
                                             (c.loop ? "true" : "false") + R"(, "tracks": [
          {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]},
           {"time": 0.5, "value": [0, 1, 0]}, {"time": 1, "value": [0, 0, 0]}]}]})");
    animator.Play("bob");
    t.Frames(75);
    EXPECT_NEAR(walker.transform().localPosition().y, c.y_after_1_25_s, 1e-3);
    EXPECT_NEAR(animator.normalizedTime(), c.normalized, 1e-3);
    EXPECT_EQ(animator.finished(), !c.loop);
    // Something else moves the object: a held state leaves it there, a loop takes it back.
    walker.transform().SetLocalPosition({7, 7, 7});
    t.Frames(3);
    // Exact comparison tells "not written at all" from "written with a nearby value".
    EXPECT_EQ(walker.transform().localPosition() == glm::vec3(7, 7, 7), !c.loop);
  }
}

TEST_F(AnimatorTest, ShowHideKeysStepTheActiveFlagOfChildrenAndTheObjectItself) {
  GameObject& panel = t.world.CreateObject("Panel");
  GameObject& badge = t.world.CreateObject("Badge", &panel);
  // Without a "length" the state lasts until its latest key, the panel's own at 1.5 s. That key
  // hides the object the Animator sits on.
  Animator& animator = Animate(panel, R"("blink": {"tracks": [
      {"path": "Badge", "property": "active", "keys": [{"time": 0, "value": false},
       {"time": 0.5, "value": true}, {"time": 1, "value": false}]},
      {"property": "active", "keys": [{"time": 0, "value": true}, {"time": 1.5, "value": false}]}]})");
  animator.Play("blink");
  struct Step {
    int frames;
    bool badge_shown;
    bool panel_shown;
  };
  // Frames here are added to the total, giving 0, 20, 40, 55, 65, 95 and 155. The badge key at 0.5
  // s shows by frame 40, the one at 1 s by frame 65, and the panel is gone by frame 95. Flags
  // switch at their key and are not blended.
  const std::vector<Step> steps = {{0, false, true},  {20, false, true}, {20, true, true},
                                   {15, true, true},  {10, false, true}, {30, false, false},
                                   {60, false, false}};
  int total = 0;
  for (const Step& step : steps) {
    total += step.frames;
    SCOPED_TRACE(total);
    t.Frames(step.frames);
    // activeSelf reads the object's own flag, so the badge is judged apart from its panel being
    // hidden.
    EXPECT_EQ(badge.activeSelf(), step.badge_shown);
    EXPECT_EQ(panel.activeSelf(), step.panel_shown);
  }
  // Hiding its own object must not leave the state stuck just short of its end.
  EXPECT_TRUE(animator.finished());
  // Shown again, a finished state does not hide it a second time.
  panel.SetActive(true);
  // Playing on would write the last "active" key again and hide the panel at once.
  t.Frames(5);
  EXPECT_TRUE(panel.activeSelf());
}

TEST_F(AnimatorTest, TracksReachChildrenByPathAndComponentFields) {
  GameObject& panel = t.world.CreateObject("Panel");
  GameObject& title = t.world.CreateObject("Title", &panel);
  GameObject& icon = t.world.CreateObject("Icon", &title);
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  auto& text = title.AddComponent<engine::Text>();
  Animator& animator = Animate(panel, R"("show": {"tracks": [
      {"property": "CanvasGroup.alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
      {"path": "Title", "property": "Text.color",
       "keys": [{"time": 0, "value": "#000000"}, {"time": 1, "value": [1, 1, 1, 0]}]},
      {"path": "Gone/Away", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]},
      {"path": "Title/Icon", "property": "scale", "keys": [{"time": 0, "value": 1},
       {"time": 1, "value": [3, 3, 1]}]},
      {"path": "Title/Icon", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
       {"time": 1, "value": [0, 0, 90]}]}]})");
  animator.Play("show");
  // Thirty frames are half of the 1 s state, so each track that found its target should be at its
  // midpoint.
  t.Frames(30);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-3);
  EXPECT_NEAR(text.color.r, 0.5f, 1e-3);
  // "#000000" gives no alpha and reads as opaque, so fading towards 0 passes 0.5 here.
  EXPECT_NEAR(text.color.a, 0.5f, 1e-3);
  ExpectNear(icon.transform().localScale(), {2, 2, 1});
  EXPECT_NEAR(icon.transform().localEulerAngles().z, 45, 1e-2);
  // The track whose object is missing is reported with the clip, state and path; others play.
  EXPECT_TRUE(Logged(R"(test.json: state "show", track 3 ("Gone/Away" position): no object)"));
}

TEST_F(AnimatorTest, BoolParametersPlayTheStateNamedForTheirNewValue) {
  GameObject& door = t.world.CreateObject("Door");
  Animator& animator = Animate(door, std::string(kSlide) + R"(, "open": {"length": 1},
      "close": {"length": 1})",
                               R"("parameters": {"isOpen": {"onTrue": "open", "onFalse": "close"},
                                  "lit": {"initial": true}},)");
  // A parameter without "initial" starts false. Starting true plays nothing either: a change of
  // value is what triggers a state, so none is current yet.
  EXPECT_FALSE(animator.GetBool("isOpen"));
  EXPECT_TRUE(animator.GetBool("lit"));
  EXPECT_EQ(animator.currentState(), "");

  EXPECT_TRUE(animator.SetBool("isOpen", true));
  EXPECT_EQ(animator.currentState(), "open");
  t.Frames(30);
  // Setting the value it already has changes nothing.
  animator.SetBool("isOpen", true);
  // Thirty frames into a 1 s state is 0.5; a restart would have put it back to 0.
  EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-3);
  animator.SetBool("isOpen", false);
  EXPECT_EQ(animator.currentState(), "close");
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
  // A parameter naming no state only records its value.
  animator.Play("slide");
  animator.SetBool("lit", false);
  EXPECT_EQ(animator.currentState(), "slide");
  EXPECT_FALSE(animator.GetBool("lit"));

  // An unknown name returns false and leaves a log line, and does not throw as the named operation
  // does.
  EXPECT_FALSE(animator.SetBool("isClosed", true));
  EXPECT_TRUE(Logged(R"(test.json has no parameter "isClosed")"));
}

TEST_F(AnimatorTest, AHiddenObjectOrDisabledAnimatorDoesNotAdvance) {
  for (bool hide_object : {true, false}) {
    SCOPED_TRACE(hide_object);
    GameObject& panel = t.world.CreateObject("Panel");
    Animator& animator = Animate(panel, kSlide);
    animator.Play("slide");
    t.Frames(6);
    if (hide_object) panel.SetActive(false);
    if (!hide_object) animator.SetEnabled(false);
    // Sixty frames are twice the slide's length, so an animator that kept counting would be at its
    // end by now.
    t.Frames(60);
    // Both switches are turned back on in either case; the one that was never off is unaffected.
    panel.SetActive(true);
    animator.SetEnabled(true);
    // Only the first 6 frames count: 0.1 s of 0.5 s is 0.2, which is (2, 4, 0). Six more give 0.4,
    // or (4, 8, 0), so play resumes with no jump.
    EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-3);
    ExpectNear(panel.transform().localPosition(), {2, 4, 0});
    t.Frames(6);
    ExpectNear(panel.transform().localPosition(), {4, 8, 0});
  }
}

TEST_F(AnimatorTest, UnscaledTimeKeepsPlayingWhileTheGameIsPaused) {
  GameObject& game = t.world.CreateObject("Game");
  GameObject& menu = t.world.CreateObject("Menu");
  Animator& scaled = Animate(game, kSlide);
  Animator& unscaled = Animate(menu, kSlide);
  unscaled.unscaledTime = true;
  scaled.Play("slide");
  unscaled.Play("slide");
  // Scale 0 stops scaled time, while Frames still passes real frame lengths to the world, which
  // the unscaled animator follows.
  t.clock.SetTimeScale(0);
  t.Frames(15);
  EXPECT_FLOAT_EQ(scaled.normalizedTime(), 0);
  EXPECT_NEAR(unscaled.normalizedTime(), 0.5f, 1e-3);
}

TEST_F(AnimatorTest, TheDefaultStatePlaysWhenFirstEnabled) {
  const std::string states = std::string(kSlide) + R"(, "idle": {})";
  GameObject& shown = t.world.CreateObject("Shown");
  EXPECT_EQ(Animate(shown, states, R"("default": "slide",)").currentState(), "slide");

  GameObject& hidden = t.world.CreateObject("Hidden");
  hidden.SetActive(false);
  Animator& later = Animate(hidden, states, R"("default": "slide",)");
  // Setting a clip on a hidden object starts nothing; the default waits until the object is first
  // shown.
  EXPECT_EQ(later.currentState(), "");
  hidden.SetActive(true);
  EXPECT_EQ(later.currentState(), "slide");

  GameObject& chosen = t.world.CreateObject("Chosen");
  Animator& overridden = chosen.AddComponent<Animator>();
  // The component's own default wins over the clip's. It is set before SetClip because on a
  // visible object that call already starts the default state.
  overridden.defaultState = "idle";
  overridden.SetClip(Clip(states, R"("default": "slide",)"));
  EXPECT_EQ(overridden.currentState(), "idle");
}

TEST_F(AnimatorTest, OperationsRefuseUnknownStatesAndParameters) {
  GameObject& door = t.world.CreateObject("Door");
  Animator& animator =
      Animate(door, std::string(kSlide) + R"(, "open": {})", R"("parameters": {"isOpen": {}},)");
  const engine::TypeInfo& type = *engine::Types().Find("Animator");
  // Calls an operation by name with a single string, so SetBool has to split "isOpen true" into a
  // name and a value itself.
  auto call = [&](const std::string& operation, const std::string& arg) {
    type.FindOperation(operation)->call(animator, arg);
  };
  call("Play", "open");
  EXPECT_EQ(animator.currentState(), "open");
  call("SetBool", "isOpen true");
  EXPECT_TRUE(animator.GetBool("isOpen"));
  struct Case {
    std::string operation, arg, expected;
  };
  // The list of states in the first message puts open before slide although the clip writes slide
  // first, so the wording does not depend on authored order.
  const std::vector<Case> cases = {
      {"Play", "Menu On", R"(test.json has no state "Menu On" (states: open, slide))"},
      {"SetBool", "isOpen maybe", R"(expected "NAME true|false", got "isOpen maybe")"},
      {"SetBool", "isOpen", R"(expected "NAME true|false")"},
      {"SetBool", "ghost true", R"(test.json has no parameter "ghost")"},
  };
  for (const Case& c : cases) {
    // A call that returns normally counts as a failure, and an exception of another type is not
    // caught here, so it fails the test as well.
    try {
      call(c.operation, c.arg);
      ADD_FAILURE() << c.operation << " " << c.arg << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// The authored path: a scene's Animator reads its clip file from the content folder when woken.
TEST_F(AnimatorTest, ASceneAnimatorLoadsItsClipFileOrReportsWhyNot) {
  engine::SceneManager scenes(t.world, BUSGAME_CONTENT_DIR);
  // The Animator reaches the content folder through the scene manager in the world's services, so
  // this must be set before the scene is woken.
  t.world.mutable_services().scenes = &scenes;
  auto scene = engine::ParseScene(R"({"objects": [
      {"name": "Door", "components": [{"type": "Animator", "clip": "animations/door.json"}],
       "children": [{"name": "Leaf"}]},
      {"name": "Broken", "components": [{"type": "Animator", "clip": "animations/nope.json"}]}]})",
                                  "scenes/test.json", engine::Types());
  // The message is built only when the check fails, so the fault text is read only when the result
  // really holds one.
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(scene)) << std::get<std::string>(scene);
  t.world.WakeScene(engine::BuildScene(t.world, std::get<engine::SceneDef>(scene)));

  Animator& door = *t.world.FindByName("Door")->GetComponent<Animator>();
  // The scene names no state, so "closed" comes from the clip file and shows that it was read.
  EXPECT_EQ(door.currentState(), "closed");
  door.SetBool("isOpen", true);
  t.Seconds(1);
  EXPECT_NEAR(t.world.FindByPath("Door/Leaf")->transform().localEulerAngles().y, 95, 1e-2);

  Animator& broken = *t.world.FindByName("Broken")->GetComponent<Animator>();
  // rfind with position 0 tests for a prefix: the message must begin with the path as the scene
  // wrote it.
  EXPECT_EQ(broken.error().rfind("animations/nope.json: cannot be read", 0), 0u) << broken.error();
  // With no clip loaded, Play returns false and the failure stays contained in this one component.
  EXPECT_FALSE(broken.Play("open"));
  EXPECT_TRUE(Logged(R"(Animator on "Broken": animations/nope.json: cannot be read)"));
  // The manager is local to this test while the world lives on in the fixture, so the pointer is
  // cleared before its target is destroyed.
  t.world.mutable_services().scenes = nullptr;
}

}  // namespace
