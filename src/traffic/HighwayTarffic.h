#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Component.h"

// A car of the highway's traffic. When the player's bus runs into it, it lets the bus through
// (its body collider off) under the bus's explosion, and half a second later ("IsTrigger") it
// is back where it was hit, solid again, at the height it started the scene at.
class HighwayTarffic : public engine::Component {
 public:
  engine::ObjectRef thisOne;
  engine::Ref<engine::BoxCollider> bodyCollider;
  glm::vec3 Pos{0.0f};  // where the bus hit it
  float PosY = 0.0f;    // the root's starting height, metres

  void Start() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void IsTrigger();

 private:
  engine::BoxCollider* Body() const;
  static void ShowExplosion(bool shown);
};
