#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

namespace engine {

// Declared in the order Bullet needs them built; destroyed in reverse.
struct PhysicsWorld::Parts {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btGhostPairCallback ghost_pairs;  // keeps each trigger's own list of overlapping pairs
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  Parts() {
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders never move; active objects (bodies, triggers) still update every step.
    world.setForceUpdateAllAabbs(false);
  }
};

namespace {

constexpr float kStep = static_cast<float>(Clock::kFixedStep);

// Queries meet solid colliders only, whatever the other side's mask says.
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & collision_groups::kSolid) != 0;
  }
};

struct SolidOverlaps : btCollisionWorld::ContactResultCallback {
  std::vector<GameObject*> found;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & collision_groups::kSolid) != 0;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0) return 0;
    // The probe carries no owner; the other side does.
    for (const btCollisionObjectWrapper* side : {a, b}) {
      auto* owner = static_cast<GameObject*>(side->getCollisionObject()->getUserPointer());
      if (owner) found.push_back(owner);
    }
    return 0;
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld() : parts_(std::make_unique<Parts>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step() {
  for (Rigidbody* body : bodies_) body->PushPose();
  for (Collider* trigger : triggers_) trigger->PushPose();
  // maxSubSteps 0: exactly one step of kStep, no interpolation.
  parts_->world.stepSimulation(kStep, 0);
  for (Rigidbody* body : bodies_) body->PullPose();
  contacts_.Update(parts_->dispatcher);
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  parts_->world.setGravity(ToBullet(gravity));
  for (Rigidbody* body : bodies_) body->ApplyGravity();
}

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(parts_->world.getGravity()); }

std::optional<RaycastHit> PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                                float max_distance) const {
  const float length = glm::length(direction);
  if (length <= 0.0f || max_distance <= 0.0f) return std::nullopt;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction * (max_distance / length));
  SolidRay ray(from, to);
  parts_->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.object = static_cast<GameObject*>(ray.m_collisionObject->getUserPointer());
  hit.point = ToGlm(ray.m_hitPointWorld);
  hit.normal = ToGlm(ray.m_hitNormalWorld.normalized());
  hit.distance = ray.m_closestHitFraction * max_distance;
  return hit;
}

std::vector<GameObject*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius) const {
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
  SolidOverlaps overlaps;
  parts_->world.contactTest(&probe, overlaps);
  std::vector<GameObject*>& found = overlaps.found;
  std::sort(found.begin(), found.end(),
            [](const GameObject* a, const GameObject* b) { return a->id() < b->id(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

int PhysicsWorld::objectCount() const { return parts_->world.getNumCollisionObjects(); }

void PhysicsWorld::AddBody(Rigidbody& owner, btRigidBody& body) {
  parts_->world.addRigidBody(&body, collision_groups::kBody, collision_groups::kAll);
  bodies_.push_back(&owner);
  Count(body, +1);
}

void PhysicsWorld::RemoveBody(Rigidbody& owner, btRigidBody& body) {
  parts_->world.removeRigidBody(&body);
  std::erase(bodies_, &owner);
  Count(body, -1);
}

void PhysicsWorld::AddCollider(Collider& owner, btCollisionObject& object, int group, int mask) {
  parts_->world.addCollisionObject(&object, group, mask);
  if (group == collision_groups::kTrigger) triggers_.push_back(&owner);
  Count(object, +1);
}

void PhysicsWorld::RemoveCollider(Collider& owner, btCollisionObject& object) {
  parts_->world.removeCollisionObject(&object);
  std::erase(triggers_, &owner);
  Count(object, -1);
}

void PhysicsWorld::ForgetObject(GameObject& object) {
  contacts_.Forget(object, [this](const GameObject& o) { return Simulated(o); });
}

void PhysicsWorld::Count(const btCollisionObject& object, int change) {
  const auto* owner = static_cast<const GameObject*>(object.getUserPointer());
  const uint64_t id = owner->id();
  if ((live_objects_[id] += change) <= 0) live_objects_.erase(id);
}

bool PhysicsWorld::Simulated(const GameObject& object) const {
  return live_objects_.contains(object.id());
}

}  // namespace engine
