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

namespace {

// Two kinematic bodies never push each other, and their contact is never reported (a solid
// pair needs a dynamic body): their narrow phase, the most of a step for a crowd of kinematic
// walkers standing close, would be work thrown away.
class Dispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (a->isKinematicObject() && b->isKinematicObject()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// The groups and masks, and never two parts of one object: a car's trigger box inside its own
// body would be tested for contact every step, for a pair the contact tracker drops anyway.
class OwnPartsApart : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
      return false;
    }
    const void* owner = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserPointer();
    return !owner ||
           owner != static_cast<const btCollisionObject*>(b->m_clientObject)->getUserPointer();
  }
};

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, several
// megabytes written through at every world's creation; a scene keeps far fewer contacts at once,
// and past the pool Bullet takes more from the heap, so a smaller pool changes nothing but that.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

}  // namespace

// Declared in the order Bullet needs them built; destroyed in reverse.
struct PhysicsWorld::Parts {
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  Dispatcher dispatcher{&configuration};
  btGhostPairCallback ghost_pairs;  // keeps each trigger's own list of overlapping pairs
  OwnPartsApart pair_filter;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  Parts() {
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pair_filter);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders never move; active objects (bodies, triggers) still update every step.
    world.setForceUpdateAllAabbs(false);
    // A moving object's broadphase box reaches ahead along its motion, so a car keeps its place
    // in the tree for several steps instead of being taken out, put back and checked against
    // every static box each step. Pairs are found from the larger boxes, never missed.
    broadphase.m_prediction = 1.0f;
  }
};

namespace {

constexpr float kStep = static_cast<float>(Clock::kFixedStep);

// Queries meet the groups they ask for, whatever the other side's mask says.
struct MaskedRay : btCollisionWorld::ClosestRayResultCallback {
  MaskedRay(const btVector3& from, const btVector3& to, int mask)
      : ClosestRayResultCallback(from, to), groups(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & groups) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normal_in_world) override {
    // A body's compound shape reports which of its parts the ray met.
    part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
  }
  int groups;
  int part = -1;
};

// The collider a ray met on `object`, part `part` of its shape.
Collider* ColliderHit(const btCollisionObject& object, int part) {
  GameObject* owner = PhysicsWorld::OwnerOf(object);
  if (!owner) return nullptr;
  if (const Rigidbody* body = owner->GetComponent<Rigidbody>();
      body && body->bulletBody() == &object) {
    return body->PartCollider(part);
  }
  for (const auto& component : owner->components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (collider && collider->bulletObject() == &object) return collider;
  }
  return nullptr;
}

struct MaskedOverlaps : btCollisionWorld::ContactResultCallback {
  explicit MaskedOverlaps(int mask) : groups(mask) {}
  std::vector<GameObject*> found;
  int groups;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & groups) != 0;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0) return 0;
    // The probe carries no owner; the other side does.
    for (const btCollisionObjectWrapper* side : {a, b}) {
      if (GameObject* owner = PhysicsWorld::OwnerOf(*side->getCollisionObject())) {
        found.push_back(owner);
      }
    }
    return 0;
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld() : parts_(std::make_unique<Parts>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step() {
  for (Rigidbody* body : bodies_) {
    body->PushPose();
    body->ApplyDrag();
  }
  for (Collider* trigger : triggers_) trigger->PushPose();
  contacts_.ClearTriggerPoints(parts_->dispatcher);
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
                                                float max_distance, int mask) const {
  const float length = glm::length(direction);
  if (length <= 0.0f || max_distance <= 0.0f) return std::nullopt;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction * (max_distance / length));
  MaskedRay ray(from, to, mask);
  parts_->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.collider = ColliderHit(*ray.m_collisionObject, ray.part);
  hit.object = hit.collider ? &hit.collider->gameObject() : OwnerOf(*ray.m_collisionObject);
  hit.point = ToGlm(ray.m_hitPointWorld);
  hit.normal = ToGlm(ray.m_hitNormalWorld.normalized());
  hit.distance = ray.m_closestHitFraction * max_distance;
  return hit;
}

std::vector<GameObject*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius,
                                                     int mask) const {
  if (!(radius > 0.0f)) return {};
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
  MaskedOverlaps overlaps(mask);
  parts_->world.contactTest(&probe, overlaps);
  std::vector<GameObject*>& found = overlaps.found;
  std::sort(found.begin(), found.end(),
            [](const GameObject* a, const GameObject* b) { return a->id() < b->id(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

int PhysicsWorld::objectCount() const { return parts_->world.getNumCollisionObjects(); }

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() { return parts_->world; }

GameObject* PhysicsWorld::OwnerOf(const btCollisionObject& object) {
  return static_cast<GameObject*>(object.getUserPointer());
}

void PhysicsWorld::AddBody(Rigidbody& owner, btRigidBody& body, int group, int mask) {
  parts_->world.addRigidBody(&body, group, mask);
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
  const uint64_t id = OwnerOf(object)->id();
  if ((live_objects_[id] += change) <= 0) live_objects_.erase(id);
}

bool PhysicsWorld::Simulated(const GameObject& object) const {
  return live_objects_.contains(object.id());
}

}  // namespace engine
