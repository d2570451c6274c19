/*
 * Drives a simulated bus with keys and checks how it accelerates, brakes, coasts, steers, burns
 * fuel, rests on its wheels and refuses bad data. Each test builds its own BusRig, asks it for a
 * VehicleController, presses keys through Hold and then advances simulated time, so nothing moves
 * between the calls to Seconds, Steps or SecondsUntil. Results are read from the controller's
 * public fields and from the body's position. Settings that must hold from the start go in through
 * the setup callback of rig.Bus; fields written later test changes at run time. Parameterized
 * suites run one body over several such setups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "BusRig.h"
#include "platform/log/Log.h"

namespace {

using engine::DrivingKey;
using engine::DrivingSource;
using engine::VehicleController;

// The key stays down while the rig advances until a second call passes false. A test that changes
// pedals therefore releases the first one itself, or both would be held at once.
void Hold(BusRig& rig, DrivingKey key, bool down = true) {
  rig.kit().input.SetKey(DrivingSource::Console, key, down);
}

// Leaves out y, so a bus that sinks or rises on its springs does not count as having moved. From
// (0, 0, 0) to (3, 1, 4) the result is 5.
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec3(a.x - b.x, 0.0f, a.z - b.z));
}

TEST(VehicleDriving, AcceleratesLikeABusUpToMaxSpeedAndNoFurther) {
  BusRig rig;
  VehicleController& bus = rig.Bus();
  // A second without input lets the bus settle on its wheels before the clock for the run-up
  // starts.
  rig.Seconds(1);
  Hold(rig, DrivingKey::Accelerate);
  const double to_50 = rig.SecondsUntil([&] { return bus.speed >= 50.0f; }, 60.0);
  EXPECT_GT(to_50, 10.0);  // a 10 t bus, not a car
  EXPECT_LT(to_50, 18.0);
  float top = 0.0f;
  // The peak is taken after every single step, because an overshoot that falls back again would
  // not show in the final speed.
  for (int step = 0; step < 2000; ++step) {
    rig.Steps(1);
    top = std::max(top, bus.speed);
  }
  EXPECT_LE(top, bus.maxspeed + 0.5f);
  // The lower bound catches a bus that obeys the limit by never getting near it.
  EXPECT_GT(bus.speed, bus.maxspeed - 3.0f);
}

TEST(VehicleDriving, BrakeFromStandstillReversesSlowlyAndThrottleBrakesIt) {
  BusRig rig;
  VehicleController& bus = rig.Bus();
  rig.Seconds(1);
  Hold(rig, DrivingKey::Brake);
  rig.Seconds(8);
  EXPECT_TRUE(bus.reversing);
  // The bus faces +Z, so backing up lowers z.
  EXPECT_LT(BusRig::Position(bus).z, -5.0f);
  EXPECT_LE(bus.speed, bus.maxReverseSpeed + 0.5f);
  // BRAKE comes up before GAS goes down, so the throttle alone has to end the reversing.
  Hold(rig, DrivingKey::Brake, false);
  Hold(rig, DrivingKey::Accelerate);
  // The wait ends on the step that clears the flag, so the speed read next is the speed at the
  // change of direction.
  rig.SecondsUntil([&] { return !bus.reversing; }, 10.0);
  EXPECT_LT(bus.speed, 2.0f);  // braked to a stop before it drives forward
}

// BRAKE stops the bus; only held half a second at a standstill does it put it in reverse, and a
// tap at a standstill never does.
TEST(VehicleDriving, ReverseEngagesOnlyAfterBrakeIsHeldStillForHalfASecond) {
  BusRig rig;
  VehicleController& bus = rig.Bus();
  rig.Seconds(1);
  Hold(rig, DrivingKey::Accelerate);
  rig.SecondsUntil([&] { return bus.speed >= 20.0f; }, 30.0);
  Hold(rig, DrivingKey::Accelerate, false);
  Hold(rig, DrivingKey::Brake);
  rig.SecondsUntil([&] { return bus.speed < 0.5f; }, 20.0);
  EXPECT_FALSE(bus.reversing) << "stopped, not yet backing up";
  // The two waits bracket the half second: 0.4 s after the bus stopped it must still be out of
  // reverse, and 0.4 + 0.2 = 0.6 s after, it must be in.
  rig.Seconds(0.4);
  EXPECT_FALSE(bus.reversing) << "0.4 s at a standstill";
  rig.Seconds(0.2);
  EXPECT_TRUE(bus.reversing) << "0.6 s at a standstill";
  Hold(rig, DrivingKey::Brake, false);
  Hold(rig, DrivingKey::Accelerate);
  rig.SecondsUntil([&] { return !bus.reversing; }, 10.0);
  // The bus now rolls out with both pedals up. Stopping it with BRAKE would already count as
  // holding the pedal when the taps begin.
  Hold(rig, DrivingKey::Accelerate, false);
  rig.SecondsUntil([&] { return bus.speed < 0.5f; }, 20.0);
  // Three taps hold BRAKE for 0.9 s in total, well over the half second, so a timer that is not
  // reset on release would engage reverse here.
  for (int tap = 0; tap < 3; ++tap) {
    Hold(rig, DrivingKey::Brake);
    rig.Seconds(0.3);
    Hold(rig, DrivingKey::Brake, false);
    rig.Seconds(0.3);
  }
  EXPECT_FALSE(bus.reversing) << "taps of 0.3 s never add up to reverse";
}

// Off the gas a bus slows by its tyres and its engine, not like a sled: from 50 km/h on a
// level road it loses between 10 and 25 km/h in 10 s. Out of gear (a dry tank) only the tyres
// hold it back.
TEST(VehicleDriving, CoastingFromFiftyLosesTenToTwentyFiveKmhInTenSeconds) {
  BusRig rig;
  VehicleController& bus = rig.Bus();
  rig.Seconds(1);
  Hold(rig, DrivingKey::Accelerate);
  rig.SecondsUntil([&] { return bus.speed >= 50.0f; }, 60.0);
  Hold(rig, DrivingKey::Accelerate, false);
  // The speed is read back rather than taken as 50, since the step that crosses the mark can end
  // slightly above it.
  const float from = bus.speed;
  rig.Seconds(10);
  const float lost = from - bus.speed;
  EXPECT_GE(lost, 10.0f) << "from " << from << " km/h";
  EXPECT_LE(lost, 25.0f) << "from " << from << " km/h";
  EXPECT_FALSE(bus.reversing);
}

// The engine holds the bus back only off both pedals: GAS still takes it from 0 to 50 km/h in
// 13.9 s, and full BRAKE from 50 km/h still stops it in 2.3 s over 16.3 m.
TEST(VehicleDriving, GasAndBrakeKeepTheirFigures) {
  BusRig rig;
  VehicleController& bus = rig.Bus();
  rig.Seconds(1);
  Hold(rig, DrivingKey::Accelerate);
  const double to_50 = rig.SecondsUntil([&] { return bus.speed >= 50.0f; }, 60.0);
  Hold(rig, DrivingKey::Accelerate, false);
  Hold(rig, DrivingKey::Brake);
  // No time passes between the pedal change and this reading, so the distance covers the whole
  // braking run. The figures agree with each other: 50 km/h is 13.9 m/s, and an even stop in 2.3 s
  // covers about 13.9 * 2.3 / 2 = 16 m.
  const glm::vec3 braked_at = BusRig::Position(bus);
  const double to_stop = rig.SecondsUntil([&] { return bus.speed < 0.5f; }, 30.0);
  const float distance = Horizontal(BusRig::Position(bus), braked_at);
  EXPECT_NEAR(to_50, 13.9, 0.5);
  EXPECT_NEAR(to_stop, 2.3, 0.3);
  EXPECT_NEAR(distance, 16.3f, 1.5f) << "metres from 50 km/h to a stop";
}

// The name becomes part of the test's name, so it must be unique and free of spaces. make receives
// the fresh rig of that run and returns the bus to be watched, which lets a case put more than one
// bus in the world.
struct StandStillCase {
  std::string name;
  std::function<VehicleController&(BusRig&)> make;
};

class VehicleStandsStill : public testing::TestWithParam<StandStillCase> {};

// The start is recorded after a second of settling. Position and speed are both checked, as a low
// speed at the end alone would not rule out an earlier lurch.
TEST_P(VehicleStandsStill, UnderFullThrottle) {
  BusRig rig;
  VehicleController& bus = GetParam().make(rig);
  rig.Seconds(1);
  const glm::vec3 start = BusRig::Position(bus);
  Hold(rig, DrivingKey::Accelerate);
  rig.Seconds(10);
  EXPECT_LT(Horizontal(BusRig::Position(bus), start), 0.05f);
  EXPECT_LT(bus.speed, 0.5f);
}

// The lambdas spell out their reference return type; without it they would return by value instead
// of handing back the rig's own bus.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleStandsStill,
    testing::Values(
        StandStillCase{"EngineOff",
                       [](BusRig& rig) -> VehicleController& {
                         return rig.Bus({0, BusRig::kRideHeight, 0},
                                        [](VehicleController& v) { v.engineRunning = false; });
                       }},
        StandStillCase{"ControlOff",
                       [](BusRig& rig) -> VehicleController& {
                         return rig.Bus({0, BusRig::kRideHeight, 0},
                                        [](VehicleController& v) { v.canControl = false; });
                       }},
        StandStillCase{"FuelEmpty",
                       [](BusRig& rig) -> VehicleController& {
                         return rig.Bus({0, BusRig::kRideHeight, 0}, [](VehicleController& v) {
                           v.useFuel = true;
                           v.fuelTank = 0.0f;
                         });
                       }},
        StandStillCase{"NotThePlayerVehicle",
                       [](BusRig& rig) -> VehicleController& {
                         // Two buses share this world. The second, at x = 10, is the one returned,
                         // and it must stay put while GAS is held.
                         rig.Bus();
                         return rig.Bus(
                             {10, BusRig::kRideHeight, 0}, [](VehicleController&) {}, "Parked");
                       }}),
    [](const testing::TestParamInfo<StandStillCase>& param) { return param.param.name; });

TEST(VehicleFuel, BurnsWhileDrivingOnlyAndAnEmptyTankStopsTheBus) {
  BusRig rig;
  VehicleController& bus = rig.Bus({0, BusRig::kRideHeight, 0}, [](VehicleController& v) {
    v.useFuel = true;
    v.fuelTank = 1.0f;
    v.fuelConsumption = 0.2f;  // units per second at full throttle: 5 s of driving
  });
  rig.Seconds(3);
  EXPECT_FLOAT_EQ(bus.fuelTank, 1.0f);  // standing, the engine burns nothing

  Hold(rig, DrivingKey::Accelerate);
  // Two seconds at 0.2 units per second burn 0.4, which leaves 0.6 of the tank.
  rig.Seconds(2);
  EXPECT_NEAR(bus.fuelTank, 0.6f, 0.01f);
  // Four more seconds would need 0.8 units but only 0.6 are left, so the tank runs dry after about
  // three. The exact comparison with zero also shows that it does not go negative.
  rig.Seconds(4);
  EXPECT_EQ(bus.fuelTank, 0.0f);
  EXPECT_GT(bus.speed, 10.0f);  // still rolling on what it had

  // GAS is still held here and to the end of the test, so it is the empty tank that lets the bus
  // stop and keeps it standing.
  rig.Seconds(60);  // coasting down from about 18 km/h
  EXPECT_LT(bus.speed, 0.5f);
  const glm::vec3 stopped = BusRig::Position(bus);
  rig.Seconds(5);
  EXPECT_LT(Horizontal(BusRig::Position(bus), stopped), 0.05f);
  EXPECT_EQ(bus.fuelTank, 0.0f);
}

TEST(VehicleLimits, LoweringMaxSpeedAtRunTimeSlowsTheBusToIt) {
  BusRig rig;
  VehicleController& bus = rig.Bus();
  Hold(rig, DrivingKey::Accelerate);
  rig.SecondsUntil([&] { return bus.speed >= 90.0f; }, 60.0);
  bus.maxspeed = 50.0f;  // a "normalSpeed" zone after a fast one
  // GAS stays down, so the slowing comes from the lowered limit and not from a released pedal. The
  // two bounds want the bus held near 50, not merely slower.
  rig.Seconds(15);
  EXPECT_LE(bus.speed, 50.5f);
  EXPECT_GT(bus.speed, 45.0f);
}

TEST(VehicleLimits, RaisingTorqueAtRunTimeDoublesThePull) {
  BusRig rig;
  VehicleController& bus = rig.Bus();
  rig.Seconds(1);
  Hold(rig, DrivingKey::Accelerate);
  rig.Seconds(5);
  // The bus started from rest, so its speed after five seconds is also its gain.
  const float gain_at_250 = bus.speed;
  bus.maxEngineTorque = 500.0f;
  // The speed limit goes up along with the torque, or it could cap the second five seconds and
  // hide the stronger pull.
  bus.maxspeed = 150.0f;
  rig.Seconds(5);
  const float gain_at_500 = bus.speed - gain_at_250;
  // Both gains span five seconds, so their ratio is the ratio of the pull. Reaching 20 km/h and
  // then 60 km/h would give (60 - 20) / 20 = 2.
  EXPECT_NEAR(gain_at_500 / gain_at_250, 2.0f, 0.3f);
}

// setup runs while the bus is being made, after it has been tilted to match the ramp, so a case
// changes only what it is about.
struct SlopeCase {
  std::string name;
  std::function<void(VehicleController&)> setup;
};

class VehicleOnSlope : public testing::TestWithParam<SlopeCase> {};

// An 8 degree ramp (a steep street: 14 %); the bus faces down it.
TEST_P(VehicleOnSlope, StandsWhereItStopped) {
  BusRig rig;
  constexpr float kPitch = 8.0f;
  const glm::vec3 centre(0.0f, 10.0f, 500.0f);
  engine::GameObject& ramp = rig.Slab("Ramp", centre, {30.0f, 1.0f, 60.0f}, kPitch);
  const glm::vec3 up = ramp.transform().up();
  // The bus is placed along the ramp's own normal, not straight up: 0.5 is half the slab's
  // thickness of 1, and the ride height comes on top of that.
  VehicleController& bus =
      rig.Bus(centre + up * (0.5f + BusRig::kRideHeight), [&](VehicleController& v) {
        // The same pitch as the ramp lets front and rear wheels meet the surface together, so the
        // bus does not drop onto one axle.
        v.transform().SetLocalEulerAngles({kPitch, 0.0f, 0.0f});
        GetParam().setup(v);
      });
  rig.Seconds(2);
  // Springs get two seconds to settle first; what is measured afterwards is creep over 30 s.
  const glm::vec3 settled = BusRig::Position(bus);
  rig.Seconds(30);
  // The full distance is used here, not Horizontal, since a bus creeping down the ramp also loses
  // height.
  EXPECT_LT(glm::length(BusRig::Position(bus) - settled), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleOnSlope,
    testing::Values(SlopeCase{"EngineRunningNoInput", [](VehicleController&) {}},
                    SlopeCase{"EngineOff", [](VehicleController& v) { v.engineRunning = false; }},
                    SlopeCase{"ControlOff", [](VehicleController& v) { v.canControl = false; }}),
    [](const testing::TestParamInfo<SlopeCase>& param) { return param.param.name; });

TEST(VehicleSteering, FullLockTurnsAWideCircleToTheRight) {
  BusRig rig;
  // The low limit keeps the speed steady under a held GAS; a bus still gaining speed could widen
  // its turn and spoil the circle.
  VehicleController& bus =
      rig.Bus({0, BusRig::kRideHeight, 0}, [](VehicleController& v) { v.maxspeed = 15.0f; });
  Hold(rig, DrivingKey::Accelerate);
  Hold(rig, DrivingKey::Right);
  rig.Seconds(3);
  EXPECT_GT(BusRig::Position(bus).x, 0.1f);  // facing +Z, right is +X
  // The run-up is left out of the recorded path, because the way into the turn is not part of the
  // circle.
  rig.Seconds(12);
  // Over one and a half laps: the centre is the middle of the box the path fills.
  std::vector<glm::vec3> path;
  for (int step = 0; step < 1500; ++step) {
    rig.Steps(1);
    path.push_back(BusRig::Position(bus));
  }
  glm::vec3 low = path.front();
  glm::vec3 high = path.front();
  for (const glm::vec3& p : path) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The middle of the box is the centre only if the path closes at least one full lap. With x
  // running from 0 to 22, the centre lies at x = 11 and the radius is 11.
  const glm::vec3 centre = (low + high) * 0.5f;
  float smallest = 1e9f;
  float largest = 0.0f;
  for (const glm::vec3& p : path) {
    smallest = std::min(smallest, Horizontal(p, centre));
    largest = std::max(largest, Horizontal(p, centre));
  }
  EXPECT_GT(centre.x, 0.0f);
  EXPECT_LT(largest - smallest, 1.0f);  // a circle, not a spiral
  EXPECT_GT(smallest, 8.0f);            // a bus, not a car
  EXPECT_LT(largest, 14.0f);
}

TEST(VehicleWheels, VisualsSitOnTheRoadSteerAndSpin) {
  BusRig rig;
  VehicleController& bus = rig.Bus();
  engine::GameObject& front = *bus.gameObject().FindChild("WheelFL");
  engine::GameObject& rear = *bus.gameObject().FindChild("WheelRL");
  Hold(rig, DrivingKey::Right);
  rig.Seconds(2);
  EXPECT_NEAR(front.transform().position().y, bus.wheelRadius, 0.03f);
  // For unit vectors this is the sine of the steering angle, positive to the right; 0.4 is about
  // 24 degrees. The rear wheel must stay near zero.
  EXPECT_GT(glm::dot(front.transform().forward(), bus.transform().right()), 0.4f);
  EXPECT_NEAR(glm::dot(rear.transform().forward(), bus.transform().right()), 0.0f, 0.01f);

  Hold(rig, DrivingKey::Right, false);
  Hold(rig, DrivingKey::Accelerate);
  // The dot product of the up axes is 1 when they align and -1 half a turn later. The smallest
  // value is kept, because the wheel may be at any angle on the last step.
  float least_aligned = 1.0f;
  for (int step = 0; step < 100; ++step) {
    rig.Steps(1);
    least_aligned = std::min(least_aligned, glm::dot(rear.transform().up(), bus.transform().up()));
  }
  EXPECT_LT(least_aligned, 0.0f);  // it turned over at least half a revolution
}

// The offroad fuel stop freezes the bus (kinematic) and lets it go again; cinematics hide and
// show it. Each rebuilds the Bullet body under the vehicle.
TEST(VehicleBody, FreezingOrHidingTheBusAndLettingItGoDrivesOnAfterwards) {
  BusRig rig;
  VehicleController& bus = rig.Bus();
  engine::Rigidbody& body = *bus.gameObject().GetComponent<engine::Rigidbody>();
  // GAS is held throughout, so after each interruption the bus must pick up speed without a new
  // key press.
  Hold(rig, DrivingKey::Accelerate);
  rig.Seconds(5);
  body.SetKinematic(true);
  const glm::vec3 frozen = BusRig::Position(bus);
  rig.Seconds(2);
  // The comparison is exact: a frozen body may not drift at all, even with GAS down.
  EXPECT_EQ(BusRig::Position(bus), frozen);
  EXPECT_EQ(bus.speed, 0.0f);

  body.SetKinematic(false);
  rig.Seconds(3);
  EXPECT_GT(bus.speed, 5.0f);

  bus.gameObject().SetActive(false);
  rig.Seconds(1);
  bus.gameObject().SetActive(true);
  rig.Seconds(3);
  EXPECT_GT(bus.speed, 5.0f);
  // Being hidden and shown again must not cost the bus its role as the player's vehicle.
  EXPECT_TRUE(bus.IsPlayerVehicle());
}

TEST(VehicleWheels, RaysPassThroughTriggerPads) {
  BusRig rig;
  // The pad fills the space from y = 0 to y = 1 around the origin, and the last argument makes it
  // a trigger. If the wheel rays hit it, the bus would ride higher than its normal ride height.
  rig.Slab("Pad", {0.0f, 0.5f, 0.0f}, {10.0f, 1.0f, 20.0f}, 0.0f, true);
  VehicleController& bus = rig.Bus();
  rig.Seconds(2);
  EXPECT_NEAR(BusRig::Position(bus).y, BusRig::kRideHeight, 0.03f);
  EXPECT_EQ(bus.WheelsOnGround(), 4);
}

// A 10 t bus weighs about 98,000 N, or 24,500 N on each of four wheels. With 6000 N a wheel the
// springs carry only 24,000 N together and the bus sinks; 200,000 N leaves ample reserve.
struct SuspensionCase {
  float maxSuspensionForce;  // newtons per wheel
  float lowest;              // metres, ride height at least
  float highest;
};

class VehicleSuspension : public testing::TestWithParam<SuspensionCase> {};

TEST_P(VehicleSuspension, CarriesTheBusOnlyWhenStrongEnough) {
  BusRig rig;
  VehicleController& bus = rig.Bus({0, BusRig::kRideHeight, 0}, [](VehicleController& v) {
    v.maxSuspensionForce = GetParam().maxSuspensionForce;
  });
  rig.Seconds(3);
  EXPECT_GE(BusRig::Position(bus).y, GetParam().lowest);
  EXPECT_LE(BusRig::Position(bus).y, GetParam().highest);
}

// Bullet's default of 6000 N a wheel leaves a 10 t bus on its belly (origin 0.1 m up).
INSTANTIATE_TEST_SUITE_P(Cases, VehicleSuspension,
                         testing::Values(SuspensionCase{6000.0f, 0.0f, 0.3f},
                                         SuspensionCase{200000.0f, 0.82f, 0.88f}));

// spoil breaks one setting while the bus is being made, and message is the part of the log line
// that must name the problem.
struct BadDataCase {
  std::string name;
  std::function<void(VehicleController&)> spoil;
  std::string message;
};

class VehicleBadData : public testing::TestWithParam<BadDataCase> {};

TEST_P(VehicleBadData, IsReportedAndTheBusDoesNotDrive) {
  // The log is emptied before the bus exists, so a line from an earlier test cannot pass for this
  // one and a report made during setup is kept.
  engine::log::ClearRecent();
  BusRig rig;
  VehicleController& bus = rig.Bus({0, BusRig::kRideHeight, 0}, GetParam().spoil);
  const glm::vec3 start = BusRig::Position(bus);
  Hold(rig, DrivingKey::Accelerate);
  rig.Seconds(3);
  EXPECT_LT(Horizontal(BusRig::Position(bus), start), 0.05f);
  const std::vector<std::string> lines = engine::log::Recent();
  const bool reported = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    // Both parts must be in the same line, so the report names the object as well as the fault.
    return line.find("VehicleController on \"Bus\"") != std::string::npos &&
           line.find(GetParam().message) != std::string::npos;
  });
  EXPECT_TRUE(reported) << "no log line with: " << GetParam().message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleBadData,
    testing::Values(BadDataCase{"SteeredWheelOutOfRange",
                                [](VehicleController& v) {
                                  // Indices count from 0, so with four wheels 4 is the first one
                                  // out of range. Wheel 0 is valid and must not be the one
                                  // reported.
                                  v.steeredWheels = {0, 4};
                                },
                                "steeredWheels: wheel 4 is not one of the 4 wheelPositions"},
                    BadDataCase{"NoWheels", [](VehicleController& v) { v.wheelPositions.clear(); },
                                "wheelPositions: expected at least one"},
                    BadDataCase{"FlatWheels", [](VehicleController& v) { v.wheelRadius = 0.0f; },
                                "wheelRadius: expected metres > 0"}),
    [](const testing::TestParamInfo<BadDataCase>& param) { return param.param.name; });

}  // namespace
