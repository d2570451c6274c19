#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

GameObject* OwnerOf(const btCollisionObject* object) {
  return static_cast<GameObject*>(object->getUserPointer());
}

bool IsTrigger(const btCollisionObject* object) {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool IsDynamic(const btCollisionObject* object) {
  const btRigidBody* body = btRigidBody::upcast(object);
  return body && !body->isStaticOrKinematicObject();
}

float Deepest(const btPersistentManifold& manifold) {
  float deepest = BT_LARGE_FLOAT;
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    deepest = std::min(deepest, manifold.getContactPoint(i).getDistance());
  }
  return deepest;
}

}  // namespace

void ContactTracker::Classify(const btPersistentManifold& manifold, Pairs& now) const {
  const btCollisionObject* a = manifold.getBody0();
  const btCollisionObject* b = manifold.getBody1();
  GameObject* owner_a = OwnerOf(a);
  GameObject* owner_b = OwnerOf(b);
  if (!owner_a || !owner_b || owner_a == owner_b || manifold.getNumContacts() == 0) return;
  const bool trigger = IsTrigger(a) || IsTrigger(b);
  if (!trigger && !IsDynamic(a) && !IsDynamic(b)) return;
  if (owner_a->id() > owner_b->id()) std::swap(owner_a, owner_b);
  const Key key{trigger ? Kind::Trigger : Kind::Solid, owner_a->id(), owner_b->id()};
  // Solid contacts keep touching while Bullet keeps their points (within its breaking
  // threshold), so a body resting on the ground does not enter again on every bounce of the solver.
  const bool touching = Deepest(manifold) < 0 || (!trigger && touching_.contains(key));
  if (touching) now.emplace(key, Pair{owner_a, owner_b});
}

void ContactTracker::Update(btDispatcher& dispatcher) {
  Pairs now;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    Classify(*dispatcher.getManifoldByIndexInternal(i), now);
  }
  // Hooks may enable, disable or hide objects: deliver from copies, with the new state in place.
  const Pairs before = std::exchange(touching_, now);
  for (const auto& [key, pair] : now) {
    const bool entered = !before.contains(key);
    if (std::get<Kind>(key) == Kind::Solid) {
      if (entered) Send(pair, &Component::OnCollisionEnter);
      continue;
    }
    if (entered) Send(pair, &Component::OnTriggerEnter);
    Send(pair, &Component::OnTriggerStay);
  }
  for (const auto& [key, pair] : before) {
    if (std::get<Kind>(key) == Kind::Trigger && !now.contains(key)) {
      Send(pair, &Component::OnTriggerExit);
    }
  }
}

void ContactTracker::Forget(const GameObject& object,
                            const std::function<bool(const GameObject&)>& simulated) {
  std::vector<Pair> exits;  // partner, object
  for (auto it = touching_.begin(); it != touching_.end();) {
    const auto& [kind, low, high] = it->first;
    if (low != object.id() && high != object.id()) {
      ++it;
      continue;
    }
    const Pair pair = it->second;
    GameObject* partner = pair.first->id() == object.id() ? pair.second : pair.first;
    GameObject* self = partner == pair.first ? pair.second : pair.first;
    if (kind == Kind::Trigger && simulated(*partner)) exits.emplace_back(partner, self);
    it = touching_.erase(it);
  }
  for (const auto& [partner, self] : exits) SendTo(*partner, *self, &Component::OnTriggerExit);
}

void ContactTracker::Send(const Pair& pair, void (Component::*hook)(GameObject&)) {
  SendTo(*pair.first, *pair.second, hook);
  SendTo(*pair.second, *pair.first, hook);
}

void ContactTracker::SendTo(GameObject& self, GameObject& other,
                            void (Component::*hook)(GameObject&)) {
  // A snapshot: a hook may add components.
  std::vector<Component*> components;
  for (const auto& component : self.components()) components.push_back(component.get());
  for (Component* component : components) {
    if (component->isActiveAndEnabled()) (component->*hook)(other);
  }
}

}  // namespace engine
