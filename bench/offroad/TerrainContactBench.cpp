// One physics step of a bus-sized body sliding over the offroad hills: the engine's
// TerrainCollider (PhysicsWorld::Step with pose sync and contact dispatch) next to a bare Bullet
// world holding the same height field and body; "ratio" is engine time over bare time (aim: at
// most 1.3).
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "support/PhysicsBenchWorld.h"
#include "support/SideBySideSteps.h"

namespace {

namespace groups = engine::collision_groups;

// Moves the same box through two worlds built from one set of heights and compares the time each
// takes. BusVelocity turns a step number into a velocity, so both Step methods get the same input
// for the same number. EngineHills and BareHills set mass, box, start position and ground
// separately: a change to one needs its match in the other, or the ratio compares unlike work.
constexpr int kSamples = 301;  // the offroad map: 1200 m on 4 m cells
constexpr float kCell = 4.0f;
// Seconds. Only the bare world is handed this; the engine's Step takes no length, so the two must
// agree.
constexpr float kStep = 0.02f;
const glm::vec3 kBusSize{2.5f, 3.2f, 12};

// Rolling hills like the map's, rising to the north.
std::vector<float> Hills() {
  std::vector<float> heights(kSamples * kSamples);
  for (int z = 0; z < kSamples; ++z) {
    for (int x = 0; x < kSamples; ++x) {
      const float wx = x * kCell, wz = z * kCell;
      // Row by row with x running fastest, as Bullet's height field reads it: x = 2, z = 1 lands
      // at index 303.
      heights[z * kSamples + x] = 0.05f * wz +
                                  14.0f * std::sin(wx / 110.0f + 1.0f) * std::cos(wz / 140.0f) +
                                  5.0f * std::sin(wx / 47.0f) * std::sin(wz / 53.0f);
    }
  }
  return heights;
}

// The bus drives a wide circle over the hills, pressed onto them.
glm::vec3 BusVelocity(int step) {
  // 0.004 rad per 0.02 s step is 0.2 rad/s, so at 10 m/s the circle has a 50 m radius and closes
  // after about 1571 steps.
  const float a = 0.004f * static_cast<float>(step);
  return {10 * std::cos(a), -2.0f, 10 * std::sin(a)};
}
const glm::vec3 kBusStart{600, 60, 600};

btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

struct EngineHills : PhysicsBenchWorld {
  engine::Rigidbody* bus = nullptr;

  explicit EngineHills(const std::vector<float>& heights) {
    engine::GameObject& ground = world.CreateObject("Terrain");
    // Kept inactive until the grid is filled in, so the collider does not start with default
    // fields.
    ground.SetActive(false);
    auto& terrain = ground.AddComponent<engine::TerrainCollider>();
    terrain.columns = terrain.rows = kSamples;
    terrain.cellSize = kCell;
    terrain.heights = heights;
    ground.SetActive(true);
    engine::GameObject& body = world.CreateObject("Bus");
    body.SetActive(false);
    body.set_layer("Vehicle");
    body.transform().SetLocalPosition(kBusStart);
    body.AddComponent<engine::BoxCollider>().size = kBusSize;
    bus = &body.AddComponent<engine::Rigidbody>();
    bus->mass = 10000;
    body.SetActive(true);
  }

  void Step(int step) {
    bus->SetVelocity(BusVelocity(step));
    physics.Step();
  }
};

struct BareHills {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // The shape points into this copy rather than holding its own, so it must not be resized and is
  // declared before the shape to outlive it.
  std::vector<float> heights;
  std::unique_ptr<btHeightfieldTerrainShape> ground_shape;
  // btBoxShape takes half extents: 1.25 x 1.6 x 6.
  btBoxShape bus_shape{ToBullet(kBusSize * 0.5f)};
  std::unique_ptr<btRigidBody> ground, bus;

  explicit BareHills(const std::vector<float>& samples) : heights(samples) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    ground_shape = std::make_unique<btHeightfieldTerrainShape>(kSamples, kSamples, heights.data(),
                                                               *low, *high, 1, false);
    ground_shape->setLocalScaling(btVector3(kCell, 1, kCell));
    const float half = (kSamples - 1) * kCell / 2;
    ground = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0, nullptr, ground_shape.get()));
    // Bullet centres a height field on its own origin, at mid height; shifting it by 600 m in x
    // and z puts sample (0, 0) at the world's origin. This must precede addRigidBody, since a
    // static body's bounds are not refreshed later with the update of all AABBs off.
    ground->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(half, (*low + *high) / 2, half)));
    world.addRigidBody(ground.get(), groups::kStatic, groups::kStaticMask);
    btVector3 inertia(0, 0, 0);
    // Left at zero, the inertia would keep the bus from rotating.
    bus_shape.calculateLocalInertia(10000, inertia);
    bus = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(10000, nullptr, &bus_shape, inertia));
    bus->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(kBusStart)));
    bus->setSleepingThresholds(0.1f, 0.1f);
    world.addRigidBody(bus.get(), groups::kVehicle, groups::kDynamicMask);
  }

  // The bodies are declared after the world and so destroyed before it; they have to leave it
  // first.
  ~BareHills() {
    world.removeRigidBody(bus.get());
    world.removeRigidBody(ground.get());
  }

  void Step(int step) {
    bus->setLinearVelocity(ToBullet(BusVelocity(step)));
    // Setting a velocity does not wake a sleeping body in Bullet.
    bus->activate(true);
    // Zero substeps makes Bullet advance by exactly kStep once, with no time carried over.
    world.stepSimulation(kStep, 0);
  }
};

void BM_TerrainContactStep(benchmark::State& state) {
  const std::vector<float> heights = Hills();
  EngineHills hills(heights);
  BareHills bare(heights);
  SideBySideSteps steps(hills, bare);
  steps.Settle(100);  // settle onto the ground
  steps.Run(state);
  state.counters["engine_us"] = steps.EngineSecondsPerStep() * 1e6;
  state.counters["bullet_us"] = steps.BareSecondsPerStep() * 1e6;
  state.counters["ratio"] = steps.Ratio();
}
BENCHMARK(BM_TerrainContactStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
