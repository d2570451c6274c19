/*
 * Feeds raw key, gamepad, pointer and accelerometer values into engine::Input and checks the
 * driving controls, held and pressed actions, and tilt that come out. GoogleTest builds a fresh
 * fixture for each test, so bindings and held keys never carry over between tests. Within a test
 * they do: a key stays down until its KeyUp, and later checks build on earlier calls.
 */
#include <gtest/gtest.h>

#include "../TestWorld.h"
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

TEST_F(InputFixture, TiltComesFromTheAccelerometerOrTheMouse) {
  input.PointerMove({0.75f, 0.5f});
  // x runs from 0 to 1 with the middle as level: (0.75 - 0.5) * 2 = 0.5.
  EXPECT_FLOAT_EQ(input.Tilt(), 0.5f);
  input.SetAcceleration({-4.905f, 9.0f, 0.0f});
  // -4.905 / 9.81 = -0.5. The pointer is still at 0.75, so an accelerometer reading takes
  // precedence over it.
  EXPECT_FLOAT_EQ(input.Tilt(), -0.5f);
}

}  // namespace
