#pragma once

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/scene/ObjectRef.h"

namespace engine {
class Component;
class GameObject;
class Rigidbody;
class VehicleController;
}  // namespace engine

namespace driving_scene {

// The garage bus the player drives in a scene. Which one the store names is picked among the
// scene's buses (a number outside them, or a bus that is not there, is logged and bus 0 is
// driven); the driving input and the chase camera follow the bus driven; its controller and
// body are looked up at each use, so a bus that is gone is a null, never a stale pointer.
class ChosenBus {
 public:
  // `bus` is the controller's own field naming the bus driven (the console reads it); `who`
  // names the controller in the log.
  ChosenBus(const engine::Component& owner, engine::ObjectRef& bus, const char* who)
      : owner_(owner), bus_(bus), who_(who) {}

  // The number stored under `key` when `buses` has that bus, else 0 (logged).
  int PickIndex(const std::vector<engine::ObjectRef>& buses, const prefs::IntKey& key) const;
  // The bus of `buses` numbered by the store's `key`, or nullptr when the scene has none.
  engine::GameObject* Pick(const std::vector<engine::ObjectRef>& buses,
                           const prefs::IntKey& key) const;
  // Drives `bus`: the field names it, the driving input and the camera follow it.
  void Drive(const engine::GameObject& bus);

  engine::GameObject* Get() const;
  engine::VehicleController* Controller() const;
  engine::Rigidbody* Body() const;

 private:
  const engine::Component& owner_;
  engine::ObjectRef& bus_;
  const char* who_;
};

}  // namespace driving_scene
