#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using engine::GameObject;

TEST(PhysicsTrigger, ReportsEnterOnceStayEveryStepInsideAndExitOnceToBothSides) {
  PhysicsScene scene;
  std::vector<std::string> journal;
  GameObject& zone = scene.Volume("Zone", {0, 0, 0}, glm::vec3(2));
  zone.AddComponent<ContactLog>(journal);
  GameObject& car = scene.Crate("Car", {-5.05f, 0, 0}, glm::vec3(1), 1, true);
  car.AddComponent<ContactLog>(journal);
  // 0.2 m a step: inside (|x| < 1.5) from x = -1.45 to 1.35, fifteen steps.
  for (int i = 1; i <= 50; ++i) {
    car.transform().SetLocalPosition({-5.05f + 0.2f * static_cast<float>(i),
                                      car.transform().localPosition().y,
                                      car.transform().localPosition().z});
    scene.Steps(1);
  }
  for (const auto& [self, other] : {std::pair{"Zone:", ":Car"}, std::pair{"Car:", ":Zone"}}) {
    auto entry = [&](const std::string& hook) { return self + hook + other; };
    EXPECT_EQ(CountOf(journal, entry("TriggerEnter")), 1);
    EXPECT_EQ(CountOf(journal, entry("TriggerStay")), 15);
    EXPECT_EQ(CountOf(journal, entry("TriggerExit")), 1);
  }
  // Per pair and step: enter to both sides, then stay to both.
  ASSERT_GE(journal.size(), 4u);
  EXPECT_EQ(journal[0], "Zone:TriggerEnter:Car");
  EXPECT_EQ(journal[1], "Car:TriggerEnter:Zone");
  EXPECT_EQ(journal[2], "Zone:TriggerStay:Car");
  EXPECT_EQ(journal.back(), "Car:TriggerExit:Zone");
}

class PhysicsTriggerLayer : public ::testing::TestWithParam<const char*> {};

TEST_P(PhysicsTriggerLayer, BodiesOfEveryMovingGroupEnter) {
  PhysicsScene scene;
  std::vector<std::string> journal;
  scene.Volume("Zone", {0, 0, 0}, glm::vec3(2)).AddComponent<ContactLog>(journal);
  scene.Built("Car", {0, 0, 0}, [](GameObject& car) {
    car.set_layer(GetParam());
    car.AddComponent<engine::BoxCollider>();
    car.AddComponent<engine::Rigidbody>().isKinematic = true;
  });
  scene.Steps(1);
  EXPECT_EQ(CountOf(journal, "Zone:TriggerEnter:Car"), 1);
}

INSTANTIATE_TEST_SUITE_P(Layers, PhysicsTriggerLayer,
                         ::testing::Values("Default", "Vehicle", "Traffic", "Sensor"));

// A sensor rides inside its vehicle on a body of its own: it enters trigger volumes under its
// own object and name, and touches no body, not even the one it rides in.
TEST(PhysicsTrigger, ASensorBodyEntersTriggersAndTouchesNothingSolid) {
  PhysicsScene scene;
  std::vector<std::string> journal;
  scene.Ground();
  scene.Volume("Zone", {0, 1, 0}, glm::vec3(2)).AddComponent<ContactLog>(journal);
  GameObject& bus = scene.Crate("Bus", {8, 1.05f, 0}, {2, 2, 4}, 1000.0f);
  bus.AddComponent<ContactLog>(journal);
  GameObject& sensor = scene.Built("Sensor", {8, 1.05f, 0}, [](GameObject& o) {
    o.set_layer("Sensor");
    o.AddComponent<engine::BoxCollider>().size = {2, 2, 4};
    o.AddComponent<engine::Rigidbody>().isKinematic = true;
  });
  sensor.SetParent(&bus, true);
  scene.Steps(30);
  // Neither pushed nor hit by the body around it.
  EXPECT_NEAR(bus.transform().position().x, 8.0f, 1e-3f);
  EXPECT_EQ(CountOf(journal, "Bus:CollisionEnter:Sensor"), 0);
  // Carried into the zone by its bus.
  PhysicsScene::Body(bus).SetVelocity({-10, 0, 0});
  scene.Steps(60);
  EXPECT_EQ(CountOf(journal, "Zone:TriggerEnter:Sensor"), 1);
  EXPECT_EQ(CountOf(journal, "Zone:TriggerEnter:Bus"), 1);
}

struct NearCase {
  const char* name;
  glm::vec3 position;  // of a 1 m ball beside a 2 m trigger cube at the origin
  int enters;
};

class PhysicsTriggerContact : public ::testing::TestWithParam<NearCase> {};

// Bounding boxes overlapping is not enough: the shapes must touch.
TEST_P(PhysicsTriggerContact, NeedsRealContact) {
  PhysicsScene scene;
  std::vector<std::string> journal;
  scene.Volume("Zone", {0, 0, 0}, glm::vec3(2)).AddComponent<ContactLog>(journal);
  GameObject& ball = scene.Ball("Ball", GetParam().position, 1);
  PhysicsScene::Body(ball).SetUseGravity(false);
  scene.Steps(5);
  EXPECT_EQ(CountOf(journal, "Zone:TriggerEnter:Ball"), GetParam().enters);
}

INSTANTIATE_TEST_SUITE_P(Positions, PhysicsTriggerContact,
                         ::testing::Values(NearCase{"BesideAFace", {1.9f, 0, 0}, 1},
                                           NearCase{
                                               "OffACornerInsideTheBounds", {1.6f, 1.6f, 1.6f}, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// A car carrying a trigger box inside its own body: the two parts of one object are never a
// pair, so nothing tests them for contact, while a zone it drives into still is.
TEST(PhysicsTrigger, TheTriggerOfAnObjectNeverPairsWithItsOwnBody) {
  std::vector<std::string> journal;  // outlives the scene: its objects still part on the way out
  PhysicsScene scene;
  scene.Volume("Zone", {0, 0, 0}, glm::vec3(2)).AddComponent<ContactLog>(journal);
  GameObject& car = scene.Built("Car", {0, 0, 0}, [](GameObject& object) {
    object.set_layer("Traffic");
    object.AddComponent<engine::BoxCollider>();
    object.AddComponent<engine::BoxCollider>().isTrigger = true;
    object.AddComponent<engine::Rigidbody>().isKinematic = true;
  });
  car.AddComponent<ContactLog>(journal);
  scene.Steps(2);
  EXPECT_EQ(CountOf(journal, "Zone:TriggerEnter:Car"), 1);
  EXPECT_EQ(CountOf(journal, "Car:TriggerEnter:Car"), 0);
  auto& pairs = *scene.physics.dynamicsWorld().getBroadphase()->getOverlappingPairCache();
  for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i) {
    const btBroadphasePair& pair = pairs.getOverlappingPairArray()[i];
    const auto owner = [](const btBroadphaseProxy* proxy) {
      return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer();
    };
    EXPECT_NE(owner(pair.m_pProxy0), owner(pair.m_pProxy1)) << "a pair within the car";
  }
  EXPECT_EQ(pairs.getNumOverlappingPairs(), 1) << "its body and the zone (triggers never pair)";
}

TEST(PhysicsTrigger, IgnoresTheStaticWorldAndOtherTriggers) {
  PhysicsScene scene;
  std::vector<std::string> journal;
  scene.Ground();
  scene.Volume("Zone", {0, 0, 0}, glm::vec3(2)).AddComponent<ContactLog>(journal);
  scene.Volume("Other", {0.5f, 0, 0}, glm::vec3(2)).AddComponent<ContactLog>(journal);
  scene.Steps(5);
  EXPECT_TRUE(journal.empty());
}

TEST(PhysicsTrigger, KeepsReportingStayForABodyAsleepInside) {
  PhysicsScene scene;
  std::vector<std::string> journal;
  scene.Ground();
  scene.Volume("Zone", {0, 1, 0}, glm::vec3(4)).AddComponent<ContactLog>(journal);
  GameObject& crate = scene.Crate("Crate", {0, 0.5f, 0});
  scene.Steps(250);
  ASSERT_TRUE(PhysicsScene::Body(crate).IsSleeping());
  journal.clear();
  scene.Steps(3);
  EXPECT_EQ(CountOf(journal, "Zone:TriggerStay:Crate"), 3);
}

enum class Leave { DisableCollider, Hide, Destroy };

struct LeaveCase {
  const char* name;
  bool zone_leaves;  // otherwise the car does
  Leave how;
  int own_exits;  // exits the leaving object's own behaviours get
};

class PhysicsTriggerLeave : public ::testing::TestWithParam<LeaveCase> {};

// The partner always gets one exit. The leaving object gets its exit only while it is still
// active: a disabled collider's object hears it, a hidden or destroyed object gets no calls.
TEST_P(PhysicsTriggerLeave, GivesThePartnerItsExit) {
  const LeaveCase& c = GetParam();
  PhysicsScene scene;
  std::vector<std::string> journal;
  GameObject& zone = scene.Volume("Zone", {0, 0, 0}, glm::vec3(2));
  zone.AddComponent<ContactLog>(journal);
  GameObject& car = scene.Crate("Car", {0, 0, 0}, glm::vec3(1), 1, true);
  car.AddComponent<ContactLog>(journal);
  scene.Steps(2);
  ASSERT_EQ(CountOf(journal, "Zone:TriggerEnter:Car"), 1);

  GameObject& leaving = c.zone_leaves ? zone : car;
  const std::string self = leaving.name();
  const std::string partner = c.zone_leaves ? "Car" : "Zone";
  switch (c.how) {
    case Leave::DisableCollider:
      leaving.GetComponent<engine::BoxCollider>()->SetEnabled(false);
      break;
    case Leave::Hide:
      leaving.SetActive(false);
      break;
    case Leave::Destroy:
      scene.world.Destroy(leaving);
      break;
  }
  journal.clear();
  scene.Steps(2);
  EXPECT_EQ(CountOf(journal, partner + ":TriggerExit:" + self), 1);
  EXPECT_EQ(CountOf(journal, self + ":TriggerExit:" + partner), c.own_exits);
  journal.clear();
  scene.Steps(2);
  EXPECT_TRUE(journal.empty()) << journal.front();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsTriggerLeave,
    ::testing::Values(LeaveCase{"CarColliderDisabled", false, Leave::DisableCollider, 1},
                      LeaveCase{"CarHidden", false, Leave::Hide, 0},
                      LeaveCase{"CarDestroyed", false, Leave::Destroy, 0},
                      LeaveCase{"ZoneColliderDisabled", true, Leave::DisableCollider, 1},
                      LeaveCase{"ZoneHidden", true, Leave::Hide, 0},
                      LeaveCase{"ZoneDestroyed", true, Leave::Destroy, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PhysicsTrigger, AnObjectShownAgainEntersAgain) {
  PhysicsScene scene;
  std::vector<std::string> journal;
  scene.Volume("Zone", {0, 0, 0}, glm::vec3(2)).AddComponent<ContactLog>(journal);
  GameObject& car = scene.Crate("Car", {0, 0, 0}, glm::vec3(1), 1, true);
  scene.Steps(1);
  car.SetActive(false);
  scene.Steps(1);
  car.SetActive(true);
  scene.Steps(1);
  EXPECT_EQ(CountOf(journal, "Zone:TriggerEnter:Car"), 2);
  EXPECT_EQ(CountOf(journal, "Zone:TriggerExit:Car"), 1);
}

}  // namespace
