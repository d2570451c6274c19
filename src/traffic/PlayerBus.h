#pragma once

namespace engine {
class GameObject;
}  // namespace engine

// What the traffic knows of the player's bus: the bus object, to keep the traffic near it
// simulated, and its explosion effect, shown while a highway car it hit is passable. The bus's
// own side (the driving scenes' Player) sets itself here when it starts and leaves when it goes.
class PlayerBus {
 public:
  static inline PlayerBus* current = nullptr;  // the bus that started last

  virtual ~PlayerBus() = default;
  virtual const engine::GameObject& BusObject() const = 0;
  virtual engine::GameObject* ExplosionObject() const = 0;  // nullptr when it has none
};
