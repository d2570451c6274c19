#pragma once

#include "platform/scene/Component.h"
#include "traffic/PlayerBus.h"

// The bus's side of the level's triggers: a traffic vehicle it runs into blows up and pays the
// highway prize pop-up, and the offroad speed zones retune its engine. Also holds the interior
// view object the interior button toggles. The traffic knows it as the PlayerBus.
class Player : public engine::Component, public PlayerBus {
 public:
  static Player* instance;  // the bus that started last

  engine::ObjectRef Interior;
  engine::ObjectRef Explosion;

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::GameObject& other) override;

  const engine::GameObject& BusObject() const override { return gameObject(); }
  engine::GameObject* ExplosionObject() const override { return Resolve(Explosion); }

 private:
  engine::Sequence TrafficExplosion();
  void SetEngine(float maxspeed_kmh, float torque_nm);
};
