// One physics step of a city-sized scene: a dynamic bus-sized body, 200 kinematic cars driving
// through 300 trigger volumes whose contacts reach components, on a static ground. The engine
// step (PhysicsWorld::Step with pose sync and contact dispatch) is timed next to a bare Bullet
// world holding the same bodies with the same filters and the engine's own Bullet set-up (its
// dispatcher, broadphase prediction, static ground), doing nothing else: "ratio" is engine time
// over bare time, the engine's own overhead, at least 1.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "support/PhysicsBenchWorld.h"
#include "support/SideBySideSteps.h"

namespace {

namespace groups = engine::collision_groups;

constexpr int kCars = 200;
constexpr int kTriggers = 300;
constexpr float kStep = 0.02f;
constexpr float kCarSpeed = 10.0f;  // m/s along +X, wrapping at the map's edge
const glm::vec3 kGroundSize{400, 1, 400};
const glm::vec3 kBusSize{2.5f, 3.2f, 12};
const glm::vec3 kCarSize{2, 1.5f, 4.5f};
const glm::vec3 kTriggerSize{4, 3, 4};

// Index i runs along X first: the remainder picks one of 20 columns and the integer quotient the
// row, both 10 m apart. Trigger 45 is column 5, row 2, so it sits at (-50, 1.5, -55). The height
// is half the 3 m box, which puts its underside on the ground's top at y = 0.
glm::vec3 TriggerAt(int i) {
  return {-100.0f + 10.0f * static_cast<float>(i % 20), 1.5f,
          -75.0f + 10.0f * static_cast<float>(i / 20)};
}
// Cars drive in the triggers' rows, so that they keep entering and leaving them.
glm::vec3 CarAt(int i, int step) {
  const float start = -100.0f + 15.0f * static_cast<float>(i / 15);
  // Adding 100 moves the map's range to 0..200 so that fmod can wrap it, and the return moves it
  // back. Car 195 starts at x = 95; by step 50 it has gone 10 m, so 205 wraps to 5 and x becomes
  // -95. A full lap takes 1000 steps.
  const float x = std::fmod(start + 100.0f + kCarSpeed * kStep * static_cast<float>(step), 200.0f);
  return {x - 100.0f, 0.75f, -75.0f + 10.0f * static_cast<float>(i % 15)};
}
// The bus drives a circle, as a player would keep it moving.
glm::vec3 BusVelocity(int step) {
  // The heading turns 0.01 rad per 0.02 s step, or 0.5 rad/s, so at 8 m/s the circle has a radius
  // of 16 m.
  const float a = 0.01f * static_cast<float>(step);
  return {8 * std::cos(a), 0, 8 * std::sin(a)};
}

btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

class Counter : public engine::Component {
 public:
  static inline long long calls = 0;
  void OnTriggerEnter(engine::GameObject&) override { ++calls; }
  void OnTriggerStay(engine::GameObject&) override { ++calls; }
  void OnTriggerExit(engine::GameObject&) override { ++calls; }
};

struct EngineCity : PhysicsBenchWorld {
  std::vector<engine::GameObject*> cars;
  engine::Rigidbody* bus = nullptr;

  engine::GameObject& Make(const char* name, const glm::vec3& at, const glm::vec3& size,
                           bool trigger, bool body, bool kinematic, const char* layer) {
    engine::GameObject& object = world.CreateObject(name);
    // Switched on again only after the layer, position and components are set, so activation meets
    // a complete object.
    object.SetActive(false);
    object.set_layer(layer);
    object.transform().SetLocalPosition(at);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    if (body) {
      auto& rigidbody = object.AddComponent<engine::Rigidbody>();
      rigidbody.mass = 12000;
      rigidbody.isKinematic = kinematic;
    }
    if (trigger) object.AddComponent<Counter>();
    object.SetActive(true);
    return object;
  }

  EngineCity() {
    Make("Ground", {0, -0.5f, 0}, kGroundSize, false, false, false, "Default");
    bus = Make("Bus", {0, 1.6f, 100}, kBusSize, false, true, false, "Vehicle")
              .GetComponent<engine::Rigidbody>();
    for (int i = 0; i < kTriggers; ++i) {
      Make("Zone", TriggerAt(i), kTriggerSize, true, false, false, "Default");
    }
    for (int i = 0; i < kCars; ++i) {
      cars.push_back(&Make("Car", CarAt(i, 0), kCarSize, false, true, true, "Traffic"));
    }
  }

  void Step(int step) {
    // Cars are placed before physics.Step so that this step works with their new positions.
    // BareCity computes the same CarAt path, so that cost falls on both sides of the ratio.
    for (int i = 0; i < kCars; ++i) cars[i]->transform().SetLocalPosition(CarAt(i, step));
    bus->SetVelocity(BusVelocity(step));
    physics.Step();
  }
};

// The engine's dispatcher: two kinematic bodies are never tested against each other.
class KinematicPairsApart : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (a->isKinematicObject() && b->isKinematicObject()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// The same bodies and filters straight in Bullet, set up as the engine sets Bullet up, with
// nothing reading the contacts and no poses synced: what the engine's step cannot go below.
struct BareCity {
  btDefaultCollisionConfiguration configuration;
  KinematicPairsApart dispatcher{&configuration};
  btGhostPairCallback ghost_pairs;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape ground_shape{ToBullet(kGroundSize * 0.5f)};
  btBoxShape bus_shape{ToBullet(kBusSize * 0.5f)};
  btBoxShape car_shape{ToBullet(kCarSize * 0.5f)};
  btBoxShape trigger_shape{ToBullet(kTriggerSize * 0.5f)};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> cars;
  btRigidBody* bus = nullptr;

  static btTransform At(const glm::vec3& position) {
    return btTransform(btQuaternion::getIdentity(), ToBullet(position));
  }

  btRigidBody* Body(btCollisionShape& shape, const glm::vec3& at, float mass, int group, int mask) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
    body->setWorldTransform(At(at));
    // Bullet derives a kinematic body's velocity from the gap between this transform and the
    // current one. Left at the origin, it would give the cars a huge false speed on the first
    // step.
    body->setInterpolationWorldTransform(At(at));
    world.addRigidBody(body.get(), group, mask);
    objects.push_back(std::move(body));
    return static_cast<btRigidBody*>(objects.back().get());
  }

  BareCity() {
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    broadphase.m_prediction = 1.0f;
    auto ground = std::make_unique<btCollisionObject>();
    ground->setCollisionShape(&ground_shape);
    ground->setCollisionFlags(ground->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    ground->setActivationState(ISLAND_SLEEPING);
    ground->setWorldTransform(At({0, -0.5f, 0}));
    world.addCollisionObject(ground.get(), groups::kStatic, groups::kStaticMask);
    objects.push_back(std::move(ground));
    bus = Body(bus_shape, {0, 1.6f, 100}, 12000, groups::kVehicle, groups::kDynamicMask);
    bus->setSleepingThresholds(0.1f, 0.1f);
    for (int i = 0; i < kTriggers; ++i) {
      auto ghost = std::make_unique<btPairCachingGhostObject>();
      ghost->setCollisionShape(&trigger_shape);
      ghost->setCollisionFlags(ghost->getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
      ghost->setActivationState(DISABLE_DEACTIVATION);
      ghost->setWorldTransform(At(TriggerAt(i)));
      world.addCollisionObject(ghost.get(), groups::kTrigger, groups::kTriggerMask);
      objects.push_back(std::move(ghost));
    }
    for (int i = 0; i < kCars; ++i) {
      btRigidBody* car = Body(car_shape, CarAt(i, 0), 0, groups::kTraffic, groups::kKinematicMask);
      car->setCollisionFlags(car->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      car->setActivationState(DISABLE_DEACTIVATION);
      cars.push_back(car);
    }
  }

  ~BareCity() {
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }

  void Step(int step) {
    for (int i = 0; i < kCars; ++i) cars[i]->setWorldTransform(At(CarAt(i, step)));
    bus->setLinearVelocity(ToBullet(BusVelocity(step)));
    // Setting a velocity does not wake a sleeping body, so the bus is woken explicitly.
    bus->activate(true);
    // With zero substeps allowed, Bullet takes one step of exactly kStep instead of dividing the
    // time into fixed internal steps.
    world.stepSimulation(kStep, 0);
  }
};

void BM_CityStep(benchmark::State& state) {
  EngineCity city;
  BareCity bare;
  SideBySideSteps steps(city, bare);
  steps.Settle(100);  // fill the pair caches
  // The settling steps raised the count too; clearing it keeps trigger_calls an average over the
  // measured steps only.
  Counter::calls = 0;
  steps.Run(state);
  state.counters["engine_ms"] = steps.EngineSecondsPerStep() * 1e3;
  state.counters["bullet_ms"] = steps.BareSecondsPerStep() * 1e3;
  state.counters["ratio"] = steps.Ratio();
  state.counters["trigger_calls"] =
      static_cast<double>(Counter::calls) / static_cast<double>(state.iterations());
}
// Manual time makes the reported figure the one Run passes to SetIterationTime; otherwise the bare
// world's step would be counted in it.
BENCHMARK(BM_CityStep)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
