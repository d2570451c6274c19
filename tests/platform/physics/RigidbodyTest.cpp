/*
 * Checks how bodies respond to drag, forces, mass, sleep, kinematic control and changes to their
 * shape or lifetime. Each test sets up its own PhysicsScene, changes a body through its fields or
 * setters, runs some steps and compares the result with a value worked out by hand. A step lasts
 * 0.02 s, so 50 steps make one second. Many tests switch gravity off so that the effect under test
 * is the only thing changing the velocity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "PhysicsScene.h"
#include "platform/log/Log.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;

struct DragCase {
  float drag;
  float expected_speed;  // m/s after one step from 10 m/s, no gravity, nothing touched
};

class PhysicsDragStep : public ::testing::TestWithParam<DragCase> {};

TEST_P(PhysicsDragStep, ScalesVelocityByOneOverOnePlusDragTimesStep) {
  PhysicsScene scene;
  Rigidbody& body = PhysicsScene::Body(scene.Crate("Crate", {0, 10, 0}));
  body.SetUseGravity(false);
  // Drag is a plain field written after the body has joined, and the next step must already use
  // it.
  body.drag = GetParam().drag;
  body.SetVelocity({10, 0, 0});
  scene.Steps(1);
  EXPECT_NEAR(body.velocity().x, GetParam().expected_speed, 1e-3f);
}

// The expected speed is 10 / (1 + drag × 0.02). Drag 50 gives 10 / 2 = 5 and drag 500 gives 10 /
// 11, about 0.91; the divisor never reaches zero or turns negative, so high drag cannot reverse
// the motion.
INSTANTIATE_TEST_SUITE_P(Drags, PhysicsDragStep,
                         ::testing::Values(DragCase{0, 10}, DragCase{1, 10 / 1.02f},
                                           DragCase{50, 5}, DragCase{500, 10 / 11.0f}));

TEST(PhysicsDrag, FiveHundredStopsARollingBodyWithinASecondAndHoldsIt) {
  PhysicsScene scene;
  scene.Ground();
  GameObject& ball = scene.Ball("Ball", {0, 0.5f, 0}, 0.5f);
  Rigidbody& body = PhysicsScene::Body(ball);
  // Drag scales velocity whatever the mass, so even 10000 kg must stop. Leaving contact aside,
  // three steps at drag 500 bring 10 m/s down to 10 / 11³, about 0.008.
  body.SetMass(10000);
  body.drag = 500;
  body.SetVelocity({10, 0, 0});
  scene.Steps(50);
  EXPECT_LT(glm::length(body.velocity()), 0.05f);
  // The second half looks for creep: a body that is merely slow could still drift over another
  // second.
  const glm::vec3 stopped = ball.transform().position();
  scene.Steps(50);
  EXPECT_LT(glm::length(ball.transform().position() - stopped), 0.02f);
}

TEST(PhysicsDrag, ZeroLetsItRoll) {
  PhysicsScene scene;
  scene.Ground();
  GameObject& ball = scene.Ball("Ball", {0, 0.5f, 0}, 0.5f);
  Rigidbody& body = PhysicsScene::Body(ball);
  body.drag = 0;
  body.angularDrag = 0;
  body.SetVelocity({10, 0, 0});
  // Rolling needs a spin of speed / radius = 10 / 0.5 = 20. It is negative about Z so that the
  // ball's lowest point moves at -10 against the centre's +10 and rests on the ground.
  body.SetAngularVelocity({0, 0, -20});  // rolling, not sliding
  scene.Steps(50);
  // One second at 10 m/s would cover 10 m, so both limits allow a loss of about a tenth.
  EXPECT_GT(body.velocity().x, 9.0f);
  EXPECT_GT(ball.transform().position().x, 9.0f);
}

struct SlopeCase {
  float drag;
  float min_metres;  // how far a crate set down on a 20° ramp slides in two seconds
  float max_metres;
};

class PhysicsDragOnASlope : public ::testing::TestWithParam<SlopeCase> {};

// Friction alone cannot hold a crate on this ramp; drag 500 does.
TEST_P(PhysicsDragOnASlope, HoldsOrLetsSlide) {
  PhysicsScene scene;
  auto tilt = [](GameObject& object) { object.transform().SetLocalEulerAngles({0, 0, 20}); };
  scene.Built("Ramp", {0, 0, 0}, [&](GameObject& ramp) {
    tilt(ramp);
    ramp.AddComponent<engine::BoxCollider>().size = {100, 1, 20};
  });
  // This is the ramp's surface normal, about (-0.34, 0.94, 0). Half the ramp's thickness plus half
  // the crate is 1 m along it, so the factor 1.01 starts the crate 1 cm clear of the surface.
  const glm::vec3 up = engine::QuatFromEulerDegrees({0, 0, 20}) * glm::vec3(0, 1, 0);
  GameObject& crate = scene.Built("Crate", up * 1.01f, [&](GameObject& object) {
    // Turning the crate while it is still hidden makes its body start parallel to the ramp,
    // landing on a face instead of an edge.
    tilt(object);
    object.AddComponent<engine::BoxCollider>();
    object.AddComponent<Rigidbody>().drag = GetParam().drag;
  });
  scene.Steps(5);  // settle onto the ramp
  // The start is taken after settling, so the drop through the 1 cm gap does not count as sliding.
  const glm::vec3 start = crate.transform().position();
  scene.Steps(100);
  const float moved = glm::length(crate.transform().position() - start);
  EXPECT_GE(moved, GetParam().min_metres);
  EXPECT_LE(moved, GetParam().max_metres);
}

// With drag 500 the crate may creep 2 cm at most; without drag it must slide at least 1 m. The
// second case depends on the contact friction staying below tan 20°, about 0.36.
INSTANTIATE_TEST_SUITE_P(Drags, PhysicsDragOnASlope,
                         ::testing::Values(SlopeCase{500, 0, 0.02f}, SlopeCase{0, 1, 100}));

TEST(PhysicsKinematic, IgnoresGravityAndForcesAndMovesOnlyByItsTransform) {
  PhysicsScene scene;
  GameObject& crate = scene.Crate("Crate", {0, 5, 0}, glm::vec3(1), 1, true);
  Rigidbody& body = PhysicsScene::Body(crate);
  // Both calls are made on a kinematic body and must leave no trace. The position is compared
  // exactly, so even a tiny drift would fail.
  body.AddForce({100, 0, 0}, ForceMode::VelocityChange);
  body.SetVelocity({0, 10, 0});
  scene.Steps(30);
  EXPECT_EQ(crate.transform().position(), glm::vec3(0, 5, 0));

  crate.transform().SetLocalPosition({4, 5, 0});
  scene.Steps(1);
  EXPECT_EQ(crate.transform().position(), glm::vec3(4, 5, 0));
  // Bullet follows the transform: a ray finds the body where the transform put it.
  auto hit = scene.physics.RayCast({4, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &crate);
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-3f);
}

TEST(PhysicsKinematic, SwitchingFreezesAFallingBodyAndReleasesIt) {
  PhysicsScene scene;
  GameObject& crate = scene.Crate("Crate", {0, 50, 0});
  Rigidbody& body = PhysicsScene::Body(crate);
  scene.Steps(10);
  body.SetKinematic(true);
  // The position is read after the switch, so the ten falling steps are already in it and any
  // later change means the body was not held.
  const glm::vec3 frozen = crate.transform().position();
  scene.Steps(10);
  EXPECT_EQ(crate.transform().position(), frozen);
  body.SetKinematic(false);
  scene.Steps(10);
  EXPECT_LT(crate.transform().position().y, frozen.y - 0.1f);
}

TEST(PhysicsKinematic, PushesADynamicBodyAside) {
  PhysicsScene scene;
  GameObject& pusher = scene.Crate("Pusher", {0, 0, 0}, glm::vec3(1), 1, true);
  // The crate's near face is at x = 1. The pusher's front face goes from 0.5 to 1.5, which should
  // leave the crate's centre at about 2; the limit of 1.9 leaves room for slight overlap.
  GameObject& crate = scene.Crate("Crate", {1.5f, 0, 0});
  PhysicsScene::Body(crate).SetUseGravity(false);
  for (int i = 1; i <= 20; ++i) {
    // The pusher advances 5 cm per step, so it meets the crate gradually instead of being placed
    // deep inside it.
    pusher.transform().SetLocalPosition({0.05f * static_cast<float>(i),
                                         pusher.transform().localPosition().y,
                                         pusher.transform().localPosition().z});
    scene.Steps(1);
  }
  EXPECT_GT(crate.transform().position().x, 1.9f);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expected_speed;  // after one step, 2 kg body, amount 10 along X
};

class PhysicsForceMode : public ::testing::TestWithParam<ForceCase> {};

TEST_P(PhysicsForceMode, ChangesVelocityByItsUnits) {
  PhysicsScene scene;
  Rigidbody& body = PhysicsScene::Body(scene.Crate("Crate", {0, 0, 0}, glm::vec3(1), 2));
  body.SetUseGravity(false);
  body.AddForce({10, 0, 0}, GetParam().mode);
  scene.Steps(1);
  EXPECT_NEAR(body.velocity().x, GetParam().expected_speed, 1e-4f);
}

// Force and Acceleration act over the step, Impulse and VelocityChange all at once; Force and
// Impulse are divided by the mass. For 10 on 2 kg that gives 0.1, 0.2, 5 and 10 m/s.
INSTANTIATE_TEST_SUITE_P(
    Modes, PhysicsForceMode,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 / 2.0f * 0.02f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 10 * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, 10 / 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PhysicsMass, ChangesHowFarAnImpulseMovesABodyAndRejectsNonPositiveValues) {
  PhysicsScene scene;
  Rigidbody& body = PhysicsScene::Body(scene.Crate("Crate", {0, 0, 0}, glm::vec3(1), 2));
  body.SetUseGravity(false);
  body.SetMass(4);
  body.AddForce({10, 0, 0}, ForceMode::Impulse);
  // No step runs in between, so an impulse must show in the velocity at once. The new mass gives
  // 10 / 4 = 2.5, where the old one would give 5.
  EXPECT_NEAR(body.velocity().x, 2.5f, 1e-4f);

  engine::log::ClearRecent();
  body.SetMass(0);
  // A refused value leaves the last good mass in place, unlike a bad authored mass, which is
  // replaced by 1.
  EXPECT_EQ(body.mass, 4);
  const auto lines = engine::log::Recent();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("\"Crate\", field \"mass\": expected kilograms above 0"),
            std::string::npos)
      << lines.back();
}

TEST(PhysicsMass, ABadAuthoredMassIsReportedAndReplaced) {
  PhysicsScene scene;
  engine::log::ClearRecent();
  // The mass is already -3 when Built shows the crate, so the check on joining the simulation has
  // to catch it, not SetMass.
  Rigidbody& body = PhysicsScene::Body(scene.Crate("Crate", {0, 0, 0}, glm::vec3(1), -3));
  EXPECT_EQ(body.mass, 1);
  const auto lines = engine::log::Recent();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("field \"mass\"") != std::string::npos && line.find("-3") != std::string::npos;
  }));
  scene.Steps(5);
  EXPECT_LT(body.velocity().y, 0.0f);  // still simulated, as a 1 kg body
}

TEST(PhysicsExplosion, PushesBodiesInsideTheRadiusAwayFromTheCentre) {
  PhysicsScene scene;
  Rigidbody& near = PhysicsScene::Body(scene.Crate("Near", {0, 0, 5}));
  Rigidbody& far = PhysicsScene::Body(scene.Crate("Far", {0, 0, 15}));
  for (Rigidbody* body : {&near, &far}) {
    body->SetUseGravity(false);
    // The push fades linearly with distance: at 5 m of a 10 m radius it is 10 × (1 - 5 / 10) = 5.
    // The distance runs to the body's centre; measured to the near face at 4.5 m it would be 5.5.
    // At 15 m nothing is applied.
    body->AddExplosionForce(10, {0, 0, 0}, 10, ForceMode::VelocityChange);
  }
  EXPECT_NEAR(near.velocity().z, 5.0f, 1e-4f);  // halfway out: half the force
  EXPECT_EQ(far.velocity(), glm::vec3(0));
}

TEST(PhysicsFrozenRotation, KeepsFrozenAxesStill) {
  PhysicsScene scene;
  Rigidbody& body = PhysicsScene::Body(scene.Crate("Crate", {0, 0, 0}));
  body.SetUseGravity(false);
  body.SetFreezeRotation(false, true, false);
  body.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
  // A push of 10 along Z at 1 m out on X is a torque of 10 about -Y. It outweighs the +1 about Y
  // from the line above, so the two cannot cancel and hide a missing freeze.
  body.AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);  // would yaw it
  scene.Steps(5);
  EXPECT_EQ(body.angularVelocity().y, 0.0f);
  // The free X axis must keep most of its turn of 1, which shows that the freeze did not stop
  // every axis.
  EXPECT_GT(body.angularVelocity().x, 0.5f);
}

TEST(PhysicsSleep, ASleepingBodyStaysUntilWoken) {
  PhysicsScene scene;
  GameObject& crate = scene.Crate("Crate", {0, 10, 0});
  Rigidbody& body = PhysicsScene::Body(crate);
  // The crate is put to sleep in mid-air with gravity on, so any fall during the next 20 steps
  // would show that it was still simulated.
  body.Sleep();
  scene.Steps(20);
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(crate.transform().position(), glm::vec3(0, 10, 0));
  body.WakeUp();
  scene.Steps(20);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_LT(crate.transform().position().y, 9.5f);
}

TEST(PhysicsSleep, AForceWakesASleepingBody) {
  PhysicsScene scene;
  Rigidbody& body = PhysicsScene::Body(scene.Crate("Crate", {0, 10, 0}));
  body.Sleep();
  // No WakeUp is called here; a sleeping body that ignored the push would keep a Z velocity of 0.
  body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
  scene.Steps(1);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_GT(body.velocity().z, 0.9f);
}

TEST(PhysicsBodyShape, ChildCollidersJoinTheParentBody) {
  PhysicsScene scene;
  GameObject& bus = scene.world.CreateObject("Bus");
  bus.SetActive(false);
  bus.transform().SetLocalPosition({0, 20, 0});
  auto& body = bus.AddComponent<Rigidbody>();
  // The roof is created under a parent that is already hidden, so its collider waits for the bus
  // to be shown and joins the bus's body then.
  GameObject& roof = scene.world.CreateObject("Roof", &bus);
  roof.transform().SetLocalPosition({0, 2, 0});
  roof.AddComponent<engine::BoxCollider>().size = {2, 1, 4};
  bus.SetActive(true);
  EXPECT_EQ(scene.physics.objectCount(), 1);  // one body, no static leftover

  scene.Steps(10);
  const float y = bus.transform().position().y;
  EXPECT_LT(y, 19.9f);
  // The roof moved with the body: its top is 2.5 m above the body's origin.
  auto hit = scene.physics.RayCast({0, 40, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  // The hit names the child that owns the collider, not the object that carries the Rigidbody.
  EXPECT_EQ(hit->object, &roof);
  EXPECT_EQ(hit->collider, roof.GetComponent<engine::BoxCollider>());
  EXPECT_NEAR(hit->point.y, y + 2.5f, 1e-3f);
  EXPECT_EQ(body.velocity().x, 0.0f);
}

TEST(PhysicsBodyShape, ADisabledBodyLeavesItsCollidersStandingInTheWorld) {
  PhysicsScene scene;
  GameObject& crate = scene.Crate("Crate", {0, 5, 0});
  // Without its body the collider stands in the world on its own. It takes the body's place, so
  // the object count stays at 1 in both directions.
  PhysicsScene::Body(crate).SetEnabled(false);
  scene.Steps(10);
  EXPECT_EQ(crate.transform().position(), glm::vec3(0, 5, 0));
  auto hit = scene.physics.RayCast({0, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &crate);
  EXPECT_EQ(scene.physics.objectCount(), 1);
  PhysicsScene::Body(crate).SetEnabled(true);
  scene.Steps(10);
  EXPECT_LT(crate.transform().position().y, 4.9f);
  EXPECT_EQ(scene.physics.objectCount(), 1);
}

TEST(PhysicsLifetime, ADestroyedOrHiddenObjectLeavesTheSimulationBeforeTheNextStep) {
  PhysicsScene scene;
  GameObject& a = scene.Crate("A", {0, 0, 0});
  GameObject& b = scene.Crate("B", {5, 0, 0});
  scene.Volume("Zone", {10, 0, 0}, glm::vec3(1));
  EXPECT_EQ(scene.physics.objectCount(), 3);
  // Destroy waits for the end of the frame, so a step must run before the count drops. SetActive
  // changes the count straight away. Triggers are counted too, hence the 3 above.
  scene.world.Destroy(a);
  scene.Steps(1);  // the destroy takes effect at the end of this frame
  EXPECT_EQ(scene.physics.objectCount(), 2);
  b.SetActive(false);
  EXPECT_EQ(scene.physics.objectCount(), 1);
  b.SetActive(true);
  EXPECT_EQ(scene.physics.objectCount(), 2);
}

}  // namespace
