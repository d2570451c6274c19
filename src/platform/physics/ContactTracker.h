#pragma once

#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

class btDispatcher;
class btPersistentManifold;

namespace engine {

class Component;
class GameObject;

// Turns the contact manifolds of a Bullet step into the components' contact hooks. Bullet keeps
// several manifolds for one pair of objects (compound shapes, several colliders): each pair of
// objects is reported once per step, to every enabled component of both objects.
//   trigger pairs  (one side a trigger, real contact: distance < 0): enter on the first step,
//                  stay on every step of the overlap, exit on the first step without it;
//   solid pairs    (at least one dynamic body): enter when they touch after not touching.
// Per pair and step both sides hear enter, then both hear stay. A pair whose object left the
// simulation (collider disabled, object hidden) exits after the next step; the leaving object's
// behaviours hear it only while the object is still active, as hidden objects get no calls.
class ContactTracker {
 public:
  // Before a step. Bullet keeps a trigger pair's old contact points while the shapes slide
  // apart along the contact normal (their distance even grows more negative): trigger contact
  // is judged on the points of the coming step alone.
  void ClearTriggerPoints(btDispatcher& dispatcher) const;
  // After a step: delivers the contact hooks.
  void Update(btDispatcher& dispatcher);
  // Drops every pair with `object`; its trigger partners for which `simulated` holds get their
  // exit at once, while `object` still exists.
  void Forget(const GameObject& object, const std::function<bool(const GameObject&)>& simulated);

 private:
  enum class Kind { Trigger, Solid };
  using Key = std::tuple<Kind, uint64_t, uint64_t>;  // kind, lower id, higher id
  using Pair = std::pair<GameObject*, GameObject*>;  // in key order
  struct Contact {
    Key key;
    Pair pair;
  };
  // Sorted by key, each key once: delivery is repeatable. Vectors reused from step to step keep
  // the step free of allocations.
  using Contacts = std::vector<Contact>;

  void Classify(const btPersistentManifold& manifold, Contacts& now) const;
  static bool Contains(const Contacts& contacts, const Key& key);
  static void Send(const Pair& pair, void (Component::*hook)(GameObject&));
  static void SendTo(GameObject& self, GameObject& other, void (Component::*hook)(GameObject&));

  Contacts touching_;
  Contacts now_;
  Contacts before_;
};

}  // namespace engine
