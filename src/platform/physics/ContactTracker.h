#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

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
class ContactTracker {
 public:
  void Update(btDispatcher& dispatcher);
  // Drops every pair with `object`; its trigger partners for which `simulated` holds get their
  // exit at once, while `object` still exists.
  void Forget(const GameObject& object, const std::function<bool(const GameObject&)>& simulated);

 private:
  enum class Kind { Trigger, Solid };
  using Key = std::tuple<Kind, uint64_t, uint64_t>;  // kind, lower id, higher id
  using Pair = std::pair<GameObject*, GameObject*>;  // in key order
  using Pairs = std::map<Key, Pair>;                 // ordered: delivery is repeatable

  void Classify(const btPersistentManifold& manifold, Pairs& now) const;
  static void Send(const Pair& pair, void (Component::*hook)(GameObject&));
  static void SendTo(GameObject& self, GameObject& other, void (Component::*hook)(GameObject&));

  Pairs touching_;
};

}  // namespace engine
