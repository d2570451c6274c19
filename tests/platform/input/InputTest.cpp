#include <gtest/gtest.h>

#include <vector>

#include "../TestWorld.h"
#include "../ui/UiTestScene.h"
#include "platform/app/DrivingFeed.h"
#include "platform/input/Input.h"
#include "platform/vehicle/DrivingInput.h"

namespace {

// The lookup result is dereferenced directly, so the name must be one that KeyFromName knows.
int Key(const char* name) { return *engine::KeyFromName(name); }

struct InputFixture : ::testing::Test {
  TestWorld w;
  engine::Input input{w.world};
  engine::DrivingInput driving;

  // Feeds first and combines second, so the result reflects the keys and axes as they stand at
  // this call. Controls returned earlier are copies and do not follow later input.
  engine::DrivingControls Drive() {
    engine::FeedDriving(input, driving);
    return driving.Combined();
  }
};

TEST_F(InputFixture, KeysDriveThroughTheirBindings) {
  input.KeyDown(Key("W"));
  input.KeyDown(Key("Left"));
  input.KeyDown(Key("Space"));
  auto controls = Drive();
  EXPECT_EQ(controls.throttle, 1.0f);
  EXPECT_EQ(controls.steer, -1.0f);
  EXPECT_TRUE(controls.handbrake);
  input.KeyDown(Key("D"));  // both ways at once: straight on
  // Left is still down, so -1 from it and +1 from D add up to 0.
  EXPECT_EQ(Drive().steer, 0.0f);
  input.KeyUp(Key("W"));
  input.KeyUp(Key("Space"));
  controls = Drive();
  EXPECT_EQ(controls.throttle, 0.0f);
  EXPECT_FALSE(controls.handbrake);
}

TEST_F(InputFixture, RemappedKeysReplaceTheDefaults) {
  engine::KeyBindings bindings = engine::KeyBindings::Defaults();
  // The assignment replaces the action's whole key list, so W no longer counts as throttle.
  bindings.keys[static_cast<size_t>(engine::InputAction::Throttle)] = {Key("I")};
  input.SetBindings(bindings);
  input.KeyDown(Key("W"));
  EXPECT_EQ(Drive().throttle, 0.0f);
  input.KeyDown(Key("I"));
  EXPECT_EQ(Drive().throttle, 1.0f);
}

TEST_F(InputFixture, PressedLastsOneFrameAndIgnoresKeyRepeats) {
  input.KeyDown(Key("H"));
  EXPECT_TRUE(input.Pressed(engine::InputAction::Horn));
  EXPECT_TRUE(input.Held(engine::InputAction::Horn));
  // Ending the frame drops the pressed state but leaves the key held.
  input.EndFrame();
  input.KeyDown(Key("H"));  // the key repeating while held
  EXPECT_FALSE(input.Pressed(engine::InputAction::Horn));
  EXPECT_TRUE(input.Held(engine::InputAction::Horn));
  input.KeyUp(Key("H"));
  EXPECT_FALSE(input.Held(engine::InputAction::Horn));
}

TEST_F(InputFixture, GamepadSticksAndTriggersDriveWithADeadZone) {
  // 0.1 lies inside the dead zone and reads as 0, while 0.5 further down comes through unscaled.
  input.SetPadAxis(engine::PadAxis::LeftX, 0.1f);
  input.SetPadAxis(engine::PadAxis::TriggerRight, 0.6f);
  auto controls = Drive();
  EXPECT_EQ(controls.steer, 0.0f);
  EXPECT_FLOAT_EQ(controls.throttle, 0.6f);
  input.SetPadAxis(engine::PadAxis::LeftX, 0.5f);
  input.PadButton(0, true);  // controller button A: the handbrake
  controls = Drive();
  EXPECT_FLOAT_EQ(controls.steer, 0.5f);
  EXPECT_TRUE(controls.handbrake);
  EXPECT_TRUE(input.Pressed(engine::InputAction::Handbrake));
}

// Without a sensor the device reads level, whatever the mouse does; the sensor's sideways share
// of gravity is the tilt.
TEST_F(InputFixture, TiltComesFromTheSensorAlone) {
  input.PointerMove({0.75f, 0.5f});
  EXPECT_FALSE(input.HasTiltSensor());
  EXPECT_FLOAT_EQ(input.Tilt(), 0.0f);
  input.SetAcceleration({-4.905f, 9.0f, 0.0f});
  EXPECT_TRUE(input.HasTiltSensor());
  EXPECT_FLOAT_EQ(input.Tilt(), -0.5f);
  input.SetAcceleration({30.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(input.Tilt(), 1.0f);
}

// The swipe puzzle's drag with another finger resting on the screen: a finger on a button leaves
// the swipes to one that lands on the scene; a finger on the scene keeps them from a second.
TEST(InputPointers, SwipesFollowTheFingerOnTheSceneWhileAnotherRestsOnAButton) {
  UiTestScene scene;
  engine::Input input{scene.world};
  input.SetScreenSize({1920, 1080});
  scene.MakeButton("Gas", {1600, 800}, {200, 200});
  std::vector<engine::SwipeEvent> ends;
  input.gestures().OnSwipeEnd([&ends](const engine::SwipeEvent& e) { ends.push_back(e); });
  input.PointerDown({1700.0f / 1920, 900.0f / 1080}, 1);  // on GAS
  input.PointerDown({0.3f, 0.5f}, 2);                     // on the board
  input.PointerMove({0.3f, 0.2f}, 2);
  input.PointerMove({1750.0f / 1920, 900.0f / 1080}, 1);  // the resting thumb shifts
  input.PointerUp({0.3f, 0.2f}, nullptr, 2);
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends.back().direction, engine::SwipeDirection::Up);
  EXPECT_FALSE(ends.back().overUi);
  EXPECT_EQ(ends.back().start, glm::vec2(0.3f * 1920, 0.5f * 1080));
  input.PointerUp({1750.0f / 1920, 900.0f / 1080}, nullptr, 1);
  ends.clear();

  input.PointerDown({0.3f, 0.5f}, 1);  // the first finger on the board keeps the swipes
  input.PointerDown({0.7f, 0.5f}, 2);
  input.PointerMove({0.7f, 0.1f}, 2);
  input.PointerUp({0.7f, 0.1f}, nullptr, 2);
  EXPECT_TRUE(ends.empty());
  input.PointerMove({0.6f, 0.5f}, 1);
  input.PointerUp({0.6f, 0.5f}, nullptr, 1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].direction, engine::SwipeDirection::Right);
}

}  // namespace
