/*
 * Compares the contacts of one physics step with those of the step before and calls the
 * components' enter, stay and exit hooks. ClearTriggerPoints runs before the step and Update after
 * it; Update collects pairs through Classify, sorts them, and looks each one up in the other
 * step's list. Forget takes an object's pairs out of the remembered list, so a later Update does
 * not send their exits a second time.
 */
#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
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
  // upcast gives null for anything but a rigid body, so a ghost or plain collision object does not
  // count as dynamic.
  const btRigidBody* body = btRigidBody::upcast(object);
  return body && !body->isStaticOrKinematicObject();
}

float Deepest(const btPersistentManifold& manifold) {
  // Without points the result stays at this large value, which does not count as touching by
  // depth.
  float deepest = BT_LARGE_FLOAT;
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    deepest = std::min(deepest, manifold.getContactPoint(i).getDistance());
  }
  return deepest;
}

}  // namespace

// Reads touching_ as the previous step's list, so Update must not replace it before all manifolds
// are classified. A solid pair at distance 0.01 counts if it touched in the last step, but not as
// a new contact; a trigger pair at 0.01 does not count either way.
void ContactTracker::Classify(const btPersistentManifold& manifold, Contacts& now) const {
  const btCollisionObject* a = manifold.getBody0();
  const btCollisionObject* b = manifold.getBody1();
  GameObject* owner_a = OwnerOf(a);
  GameObject* owner_b = OwnerOf(b);
  if (!owner_a || !owner_b || owner_a == owner_b || manifold.getNumContacts() == 0) return;
  const bool trigger = IsTrigger(a) || IsTrigger(b);
  if (!trigger && !IsDynamic(a) && !IsDynamic(b)) return;
  // Ids 7 and 3 give the key (3, 7) whichever way Bullet orders the two bodies, so repeated
  // manifolds share one key.
  if (owner_a->id() > owner_b->id()) std::swap(owner_a, owner_b);
  const Key key{trigger ? Kind::Trigger : Kind::Solid, owner_a->id(), owner_b->id()};
  // Solid contacts keep touching while Bullet keeps their points (within its breaking
  // threshold), so a body resting on the ground does not enter again on every bounce of the solver.
  const bool touching = Deepest(manifold) < 0 || (!trigger && Contains(touching_, key));
  if (touching) now.push_back({key, Pair{owner_a, owner_b}});
}

bool ContactTracker::Contains(const Contacts& contacts, const Key& key) {
  auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                             [](const Contact& c, const Key& k) { return c.key < k; });
  return it != contacts.end() && it->key == key;
}

void ContactTracker::ClearTriggerPoints(btDispatcher& dispatcher) const {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    if (IsTrigger(manifold.getBody0()) || IsTrigger(manifold.getBody1())) manifold.clearManifold();
  }
}

void ContactTracker::Update(btDispatcher& dispatcher) {
  now_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    Classify(*dispatcher.getManifoldByIndexInternal(i), now_);
  }
  auto by_key = [](const Contact& x, const Contact& y) { return x.key < y.key; };
  // Duplicates must be adjacent for unique to drop them, and the binary search in Contains needs
  // the same order.
  std::sort(now_.begin(), now_.end(), by_key);
  now_.erase(std::unique(now_.begin(), now_.end(),
                         [](const Contact& x, const Contact& y) { return x.key == y.key; }),
             now_.end());
  // Hooks may enable, disable or hide objects: deliver from copies, with the new state in place.
  before_.swap(touching_);
  // A hook that leads to Forget changes touching_ alone; the loops below walk now_ and before_.
  touching_ = now_;
  for (const Contact& contact : now_) {
    const bool entered = !Contains(before_, contact.key);
    if (std::get<Kind>(contact.key) == Kind::Solid) {
      if (entered) Send(contact.pair, &Component::OnCollisionEnter);
      continue;
    }
    if (entered) Send(contact.pair, &Component::OnTriggerEnter);
    Send(contact.pair, &Component::OnTriggerStay);
  }
  for (const Contact& contact : before_) {
    if (std::get<Kind>(contact.key) == Kind::Trigger && !Contains(now_, contact.key)) {
      Send(contact.pair, &Component::OnTriggerExit);
    }
  }
}

void ContactTracker::Forget(const GameObject& object,
                            const std::function<bool(const GameObject&)>& simulated) {
  // Collected during the erase and sent after it, since a hook could change touching_ while it is
  // being walked.
  std::vector<Pair> exits;  // partner, object
  std::erase_if(touching_, [&](const Contact& contact) {
    const auto& [kind, low, high] = contact.key;
    if (low != object.id() && high != object.id()) return false;
    const auto [first, second] = contact.pair;
    GameObject* partner = first->id() == object.id() ? second : first;
    GameObject* self = partner == first ? second : first;
    // Solid pairs are dropped without a hook, and so is a trigger pair whose partner has itself
    // left the simulation.
    if (kind == Kind::Trigger && simulated(*partner)) exits.emplace_back(partner, self);
    return true;
  });
  for (const auto& [partner, self] : exits) SendTo(*partner, *self, &Component::OnTriggerExit);
}

void ContactTracker::Send(const Pair& pair, void (Component::*hook)(GameObject&)) {
  SendTo(*pair.first, *pair.second, hook);
  SendTo(*pair.second, *pair.first, hook);
}

void ContactTracker::SendTo(GameObject& self, GameObject& other,
                            void (Component::*hook)(GameObject&)) {
  // By index, up to the count at the start: a hook may add components, which hear nothing yet.
  const size_t count = self.components().size();
  // The second bound covers a hook that removes components.
  for (size_t i = 0; i < count && i < self.components().size(); ++i) {
    Component* component = self.components()[i].get();
    if (component->isActiveAndEnabled()) (component->*hook)(other);
  }
}

}  // namespace engine
