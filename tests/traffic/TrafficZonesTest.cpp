// Stop zones, highway cars and pedestrians meeting the player's bus in the physics world.
#include <gtest/gtest.h>

#include "core/AnimationStates.h"
#include "core/Tags.h"
#include "driving/Player.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/TypeRegistry.h"
#include "traffic/HighwayTarffic.h"
#include "traffic/Pedestrian.h"
#include "traffic/TrafficController.h"
#include "traffic/TrafficPhysicsRange.h"
#include "traffic/TrafficTypes.h"

namespace {

// Plays short road encounters in a stepped physics world and checks how trigger volumes and
// collisions change the vehicles and people involved. The Make helpers assemble the actors, and
// each test then places or pushes boxes, runs steps and reads the resulting state. A move shows no
// effect until a step has run, so every expectation about contact follows a call to Steps. The
// tests share the fixture's scene and the static player pointers, which are cleared between tests.
class TrafficZones : public testing::Test {
 protected:
  void SetUp() override { RegisterTrafficTypes(engine::Types()); }
  void TearDown() override {
    // Statics outlive the fixture, whose scene is destroyed after TearDown, so a pointer left here
    // would lead the next test into a dead world.
    Player::instance = nullptr;
    PlayerBus::current = nullptr;
  }

  // A kinematic box carrying `tag`, moved by hand from one step to the next.
  engine::GameObject& Mover(const std::string& name, const std::string& tag, glm::vec3 at) {
    engine::GameObject& mover = scene_.Crate(name, at, {2.5f, 2.0f, 6.0f}, 1.0f, true);
    mover.set_tag(tag);
    return mover;
  }
  void Steps(int count) { scene_.Steps(count); }
  PhysicsScene scene_;
};

// An agent-driven car with its stop zone 6 m ahead, under a child.
struct AgentCar {
  engine::GameObject* car;
  engine::NavMeshAgent* agent;
};

AgentCar MakeAgentCar(PhysicsScene& scene) {
  engine::GameObject& car = scene.Object("Agent Car", {0, 0, 0});
  auto& agent = car.AddComponent<engine::NavMeshAgent>();
  engine::GameObject& holder = scene.world.CreateObject("Front", &car);
  // The zone sits two levels below the agent, so the controller has to act on a car that is not
  // its direct parent. With 4 m of length centred at z = 6, it covers z from 4 to 8.
  engine::GameObject& zone = scene.Volume("Stop Zone", {0, 1, 6}, {3, 2, 4});
  zone.SetParent(&holder, true);
  zone.AddComponent<TrafficController>();
  return {&car, &agent};
}

TEST_F(TrafficZones, TheBusInAStopZoneHoldsTheCarUntilItLeavesOtherTagsChangeNothing) {
  AgentCar car = MakeAgentCar(scene_);
  engine::GameObject& other = Mover("Other Car", tags::Traffic, {0, 1, 6});
  Steps(5);
  EXPECT_FALSE(car.agent->isStopped) << "a traffic car in the zone";
  // With the traffic car gone, a later stop can only come from the bus, which starts 30 m to the
  // side.
  other.transform().SetLocalPosition({50, 1, 0});
  engine::GameObject& bus = Mover("Bus Sensor", tags::MyPlayer, {30, 1, 6});
  Steps(2);
  EXPECT_FALSE(car.agent->isStopped);
  bus.transform().SetLocalPosition({0, 1, 6});
  Steps(2);
  EXPECT_TRUE(car.agent->isStopped);
  // However long the bus stands there, the car waits; even something resuming it is overruled
  // at the next step.
  Steps(3000);
  car.agent->Resume();
  Steps(1);
  EXPECT_TRUE(car.agent->isStopped);
  bus.transform().SetLocalPosition({30, 1, 6});
  Steps(1);
  EXPECT_FALSE(car.agent->isStopped) << "released the step the bus left";
}

struct HighwayScene {
  engine::GameObject* car;
  HighwayTarffic* highway;
  engine::GameObject* explosion;
  engine::GameObject* bus;
};

HighwayScene MakeHighway(PhysicsScene& scene, float root_height) {
  engine::GameObject& root = scene.Object("Traffic Root", {0, root_height, 0});
  engine::GameObject& car = scene.Built("Highway Car", {0, 0, 0}, [](engine::GameObject& o) {
    o.set_tag(tags::Traffic);
    o.AddComponent<engine::BoxCollider>().size = {1.9f, 1.6f, 4.4f};
    auto& hit = o.AddComponent<engine::BoxCollider>();
    // The trigger is 1 m longer than the solid box, so it reaches 0.5 m beyond each end and a bus
    // meets it before the body.
    hit.size = {2.5f, 1.6f, 5.4f};
    hit.isTrigger = true;
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
  });
  car.SetParent(&root, false);
  auto& highway = car.AddComponent<HighwayTarffic>();
  engine::GameObject& explosion = scene.Object("Explosion", {0, 0, 0});
  // Starts hidden, so finding it active later proves that the hit switched it on.
  explosion.SetActive(false);
  engine::GameObject& bus =
      scene.Crate("Bus", {0, root_height + 0.8f, -20}, {2.5f, 2.4f, 11.0f}, 10000.0f, true);
  bus.set_tag(tags::Player);
  auto& player = bus.AddComponent<Player>();
  player.Explosion = explosion.ref();
  return {&car, &highway, &explosion, &bus};
}

TEST_F(TrafficZones, AHitHighwayCarLetsTheBusThroughAndIsBackHalfASecondLater) {
  HighwayScene s = MakeHighway(scene_, 2.0f);
  Steps(2);
  EXPECT_FLOAT_EQ(s.highway->PosY, 2.0f);
  // The car drifts on, and somebody nudged its root's height meanwhile.
  s.car->transform().SetLocalPosition({0, 0, 3.0f});
  // The bus is 11 m long, so its nose is at z = 0.5. The car at z = 3 has its trigger starting at
  // 0.3 and its solid box at 0.8, so only the trigger is touched.
  s.bus->transform().SetLocalPosition({0, 2.8f, -5.0f});  // nose inside the hit volume
  Steps(1);
  const double hit_at = scene_.clock.time();
  const glm::vec3 saved = s.highway->Pos;
  EXPECT_EQ(saved, glm::vec3(0, 2, 3));
  EXPECT_TRUE(s.explosion->activeSelf());
  int solid = 0;
  for (const auto& c : s.car->components()) {
    auto* box = dynamic_cast<engine::BoxCollider*>(c.get());
    if (box && !box->isTrigger && box->enabled()) ++solid;
  }
  EXPECT_EQ(solid, 0) << "the body collider is off while the bus passes";
  // Both the car and its root are displaced so that the return shows: x from 4 to 0, z from 9 to
  // 3, root height from 3.5 to 2.
  s.car->transform().SetLocalPosition({4, 0, 9});
  s.car->parent()->transform().SetLocalPosition({0, 3.5f, 0});
  // The tolerance absorbs rounding in the summed step times, which could otherwise cost one extra
  // step. The explosion must still show before each step and be gone after the one that reaches
  // 0.5 s.
  while (scene_.clock.time() - hit_at < 0.5 - 1e-6) {
    EXPECT_TRUE(s.explosion->activeSelf());
    Steps(1);
  }
  EXPECT_NEAR(scene_.clock.time() - hit_at, 0.5, 1e-6);
  EXPECT_FALSE(s.explosion->activeSelf());
  EXPECT_TRUE(s.car->activeSelf()) << "the bus's own rule hid it; it is back in the traffic";
  EXPECT_NEAR(s.car->parent()->transform().position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(s.car->transform().position().x, saved.x, 1e-5f);
  EXPECT_NEAR(s.car->transform().position().z, saved.z, 1e-5f);
}

engine::GameObject& MakePedestrian(PhysicsScene& scene) {
  engine::GameObject& person = scene.Built("Pedestrian", {0, 1, 0}, [](engine::GameObject& o) {
    o.AddComponent<engine::BoxCollider>().size = {0.6f, 1.8f, 0.6f};
    // Being kinematic, the person is not pushed away by a car's impact.
    o.AddComponent<engine::Rigidbody>().isKinematic = true;
  });
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->states[states::Walk] = engine::AnimationState{states::Walk, 1.0f, true, {}};
  person.AddComponent<engine::Animator>().SetClip(clip);
  person.AddComponent<Pedestrian>();
  return person;
}

TEST_F(TrafficZones, APedestrianWalksOnUntilTheBusHitsIt) {
  engine::GameObject& person = MakePedestrian(scene_);
  Steps(1);
  EXPECT_EQ(person.GetComponent<engine::Animator>()->currentState(), states::Walk);
  // A traffic car bumping into it: still walking.
  engine::GameObject& car = scene_.Crate("Car", {0, 1, -3}, {1.9f, 1.6f, 4.4f}, 1000.0f);
  car.set_tag(tags::Traffic);
  car.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 8});
  Steps(30);
  ASSERT_NE(scene_.world.FindByName("Pedestrian"), nullptr);
  // Removed so that it does not stand between the bus and the pedestrian.
  scene_.world.Destroy(car);
  engine::GameObject& bus = scene_.Crate("Bus", {0, 1.2f, -10}, {2.5f, 2.4f, 11.0f}, 10000.0f);
  bus.set_tag(tags::Player);
  bus.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 8});
  // The nose starts at z = -4.5, 4.2 m short of the person. At 8 m/s that takes about 27 steps, so
  // 60 leave slack.
  Steps(60);
  // Looked up by name because the reference may no longer be valid once the object is destroyed.
  EXPECT_EQ(scene_.world.FindByName("Pedestrian"), nullptr);
  (void)person;
}

TEST_F(TrafficZones, OnlyTrafficNearTheBusIsInThePhysicsWorldAndItStillMeetsTheBus) {
  engine::GameObject& group = scene_.Object("Traffic", {0, 0, 0});
  auto& range = group.AddComponent<TrafficPhysicsRange>();
  range.range = 60.0f;
  // Keeps a car from flickering in and out at the limit: once out, it is still out at 70 m, inside
  // the 60 to 75 m band, and returns at 50 m.
  range.margin = 15.0f;
  engine::GameObject& car = scene_.Built("Car", {0, 0, 0}, [](engine::GameObject& o) {
    o.set_tag(tags::Traffic);
    o.AddComponent<engine::BoxCollider>().size = {1.9f, 1.6f, 4.4f};
    auto& hit = o.AddComponent<engine::BoxCollider>();
    hit.size = {2.9f, 1.8f, 6.0f};
    hit.isTrigger = true;
    o.AddComponent<engine::Rigidbody>().isKinematic = true;
  });
  car.SetParent(&group, false);
  // Counts the simulated colliders, or gives -1 when there is no body, whatever the colliders do.
  auto in_world = [&] {
    int simulated = 0;
    for (auto* c : car.GetComponentsInChildren<engine::Collider>(true)) simulated += c->simulated();
    return car.GetComponent<engine::Rigidbody>()->HasBody() ? simulated : -1;
  };
  // Six steps contain at least one check, wherever the five-step cycle stands.
  Steps(6);  // checked every fifth step
  EXPECT_EQ(in_world(), 2) << "no bus: everything stays in";
  engine::GameObject& bus =
      scene_.Crate("Bus", {0, 1.2f, -100}, {2.5f, 2.4f, 11.0f}, 10000.0f, true);
  bus.set_tag(tags::Player);
  bus.AddComponent<Player>();
  Steps(6);
  EXPECT_EQ(in_world(), -1) << "100 m away: body and colliders out";
  bus.transform().SetLocalPosition({0, 1.2f, -70});
  Steps(6);
  EXPECT_EQ(in_world(), -1) << "within the margin it stays out";
  bus.transform().SetLocalPosition({0, 1.2f, -50});
  Steps(6);
  EXPECT_EQ(in_world(), 2);
  // Back in, it is a car the bus runs into as before: the bus's traffic rule hides it.
  for (int i = 0; i < 100 && car.activeSelf(); ++i) {
    bus.transform().SetLocalPosition(bus.transform().localPosition() + glm::vec3(0, 0, 0.5f));
    Steps(1);
  }
  EXPECT_FALSE(car.activeSelf());
  EXPECT_LT(bus.transform().position().z, -7.0f) << "hit before the bodies touch";
}

}  // namespace
