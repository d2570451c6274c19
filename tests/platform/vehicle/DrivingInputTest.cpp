/*
 * Checks how driving commands from several sources merge into one set of controls, and how
 * on-screen controls feed that merge. The table cases feed a bare DrivingInput by hand and compare
 * what Combined returns. The scene tests go through the UI instead: pointer events reach buttons
 * on a canvas, and a frame later the result is read from the input of a VehicleKit published in
 * the world's services. The screen is set to the canvas's 1920x1080 reference, so element
 * positions and finger positions share the same numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../ui/UiTestScene.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/vehicle/DrivingInput.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/TouchDrivingButton.h"
#include "platform/vehicle/VehicleKit.h"

namespace {

using engine::DrivingControls;
using engine::DrivingInput;
using engine::DrivingKey;
using engine::DrivingSource;

struct CombineCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
  // only letters, digits and underscores.
  std::string name;
  std::function<void(DrivingInput&)> feed;
  // The braces in the table fill this by position: throttle, brake, steer, handbrake.
  DrivingControls expected;
};

class DrivingInputCombines : public testing::TestWithParam<CombineCase> {};

TEST_P(DrivingInputCombines, Sources) {
  // A fresh input for each case, so nothing held in one leaks into the next.
  DrivingInput input;
  GetParam().feed(input);
  const DrivingControls got = input.Combined();
  const DrivingControls& want = GetParam().expected;
  EXPECT_FLOAT_EQ(got.throttle, want.throttle);
  EXPECT_FLOAT_EQ(got.brake, want.brake);
  EXPECT_FLOAT_EQ(got.steer, want.steer);
  EXPECT_EQ(got.handbrake, want.handbrake);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrivingInputCombines,
    testing::Values(CombineCase{"NothingHeld", [](DrivingInput&) {}, {0, 0, 0, false}},
                    CombineCase{"StrongestPedalWins",
                                [](DrivingInput& in) {
                                  // Each pedal takes the largest value among the sources, not the
                                  // sum: throttle is max(0.3, 1) = 1, while the brake keeps the
                                  // gamepad's 0.2 because the touch key says nothing about it.
                                  in.SetPedals(DrivingSource::Gamepad, 0.3f, 0.2f);
                                  in.SetKey(DrivingSource::Touch, DrivingKey::Accelerate, true);
                                },
                                {1, 0.2f, 0, false}},
                    CombineCase{"OppositeKeysCancel",
                                [](DrivingInput& in) {
                                  // Left counts as -1 and right as +1, so both held give 0
                                  // whichever went down last.
                                  in.SetKey(DrivingSource::Keyboard, DrivingKey::Left, true);
                                  in.SetKey(DrivingSource::Keyboard, DrivingKey::Right, true);
                                },
                                {0, 0, 0, false}},
                    CombineCase{"SteeringAddsUpAndClamps",
                                [](DrivingInput& in) {
                                  // A full right key and half a stick make 1 + 0.5 = 1.5, which is
                                  // cut to 1.
                                  in.SetKey(DrivingSource::Console, DrivingKey::Right, true);
                                  in.SetSteer(DrivingSource::Gamepad, 0.5f);
                                },
                                {0, 0, 1, false}},
                    CombineCase{"AnalogSteerIsClamped",
                                [](DrivingInput& in) { in.SetSteer(DrivingSource::Touch, -3.0f); },
                                {0, 0, -1, false}},
                    CombineCase{"ReleasingOneSourceKeepsTheOthers",
                                [](DrivingInput& in) {
                                  in.SetKey(DrivingSource::Keyboard, DrivingKey::Brake, true);
                                  in.SetKey(DrivingSource::Console, DrivingKey::Handbrake, true);
                                  in.SetSteer(DrivingSource::Keyboard, 0.4f);
                                  // Release drops the source's keys and its analog steer together:
                                  // the brake and the 0.4 both go, and the console's handbrake
                                  // stays.
                                  in.Release(DrivingSource::Keyboard);
                                },
                                {0, 0, 0, true}},
                    CombineCase{"KeyUpLetsGo",
                                [](DrivingInput& in) {
                                  in.SetKey(DrivingSource::Console, DrivingKey::Accelerate, true);
                                  in.SetKey(DrivingSource::Console, DrivingKey::Accelerate, false);
                                },
                                {0, 0, 0, false}}),
    [](const testing::TestParamInfo<CombineCase>& param) { return param.param.name; });

}  // namespace

// An on-screen pedal drives while a finger holds it, and lets go when the finger lifts or the
// HUD holding it is hidden behind a menu.
TEST(TouchDrivingButton, HoldsItsKeyWhileTheFingerIsDown) {
  UiTestScene scene;
  engine::VehicleKit kit;
  // The only link made between the pedal and the kit, so it has to be in place before the first
  // frame.
  scene.world.mutable_services().vehicles = &kit;
  engine::UiEventSystem ui{scene.world};
  ui.SetScreenSize({1920, 1080});
  engine::Button& pedal = scene.MakeButton("Gas", {1600, 800}, {200, 200});
  pedal.gameObject().AddComponent<engine::TouchDrivingButton>().key = "accelerate";
  scene.Frames(1);

  // The middle of the pedal, which covers x 1600 to 1800 and y 800 to 1000.
  ui.PointerDown({1700, 900});
  scene.Frames(1);
  EXPECT_FLOAT_EQ(kit.input.Of(DrivingSource::Touch).throttle, 1.0f);
  ui.PointerUp({1700, 900});
  scene.Frames(1);
  EXPECT_FLOAT_EQ(kit.input.Of(DrivingSource::Touch).throttle, 0.0f);

  ui.PointerDown({1700, 900});
  scene.Frames(1);
  pedal.gameObject().SetActive(false);
  // No frame runs after the hiding, so the key must be let go by the deactivation itself; a hidden
  // pedal can't count on a later update.
  EXPECT_FLOAT_EQ(kit.input.Of(DrivingSource::Touch).throttle, 0.0f);
}

// GAS under one thumb while the other steers, with the arrows or the wheel: each control follows
// its own finger, and the wheel turns by where its finger is, whatever the other does.
TEST(TouchDrivingButton, GasHeldWhileAnotherFingerSteers) {
  UiTestScene scene;
  engine::VehicleKit kit;
  engine::Input input{scene.world};
  scene.world.mutable_services().vehicles = &kit;
  scene.world.mutable_services().input = &input;
  input.SetScreenSize({1920, 1080});
  engine::Button& gas = scene.MakeButton("Gas", {1600, 800}, {200, 200});
  gas.gameObject().AddComponent<engine::TouchDrivingButton>().key = "accelerate";
  engine::Button& left = scene.MakeButton("Left", {100, 800}, {200, 200});
  left.gameObject().AddComponent<engine::TouchDrivingButton>().key = "left";
  engine::Button& wheel = scene.MakeButton("Wheel", {500, 600}, {400, 400});
  wheel.gameObject().AddComponent<engine::SteeringWheel>();
  scene.Frames(1);
  // Input takes pointer positions as fractions of the screen, unlike the pixels given to
  // UiEventSystem above.
  const auto at = [](float x, float y) { return glm::vec2(x / 1920.0f, y / 1080.0f); };

  input.PointerDown(at(1700, 900), 1);
  input.PointerDown(at(200, 900), 2);
  scene.Frames(1);
  EXPECT_FLOAT_EQ(kit.input.Of(DrivingSource::Touch).throttle, 1.0f);
  // Combined also takes in the untouched wheel, which must add nothing to the arrow's -1.
  EXPECT_FLOAT_EQ(kit.input.Combined().steer, -1.0f) << "the arrow steers with GAS held";
  input.PointerUp(at(200, 900), nullptr, 2);
  scene.Frames(1);
  EXPECT_FLOAT_EQ(kit.input.Of(DrivingSource::Touch).throttle, 1.0f) << "GAS stays down";
  EXPECT_FLOAT_EQ(kit.input.Combined().steer, 0.0f);

  input.PointerDown(at(800, 800), 3);   // right of the wheel's centre (700)
  // Still within GAS, so the pedal stays held. A wheel that read the latest pointer instead of its
  // own would see x = 1750 and steer fully right.
  input.PointerMove(at(1750, 850), 1);  // the thumb on GAS shifts; it moved last
  scene.Frames(1);
  EXPECT_FLOAT_EQ(kit.input.Of(DrivingSource::Touch).throttle, 1.0f);
  // Steer is the finger's offset from the centre over half the wheel's width: (800 - 700) / 200 =
  // 0.5. The tolerance absorbs rounding from the trip through screen fractions.
  EXPECT_NEAR(kit.input.Combined().steer, 0.5f, 1e-4f) << "the wheel follows its own finger";
  input.PointerMove(at(550, 800), 3);
  scene.Frames(1);
  // (550 - 700) / 200 = -0.75, with the finger now left of the centre.
  EXPECT_NEAR(kit.input.Combined().steer, -0.75f, 1e-4f);
  input.PointerUp(at(1750, 850), nullptr, 1);
  scene.Frames(1);
  EXPECT_FLOAT_EQ(kit.input.Of(DrivingSource::Touch).throttle, 0.0f);
  EXPECT_NEAR(kit.input.Combined().steer, -0.75f, 1e-4f) << "GAS let go, the wheel still held";
}
