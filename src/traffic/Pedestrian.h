#pragma once

#include "platform/scene/Component.h"

// Someone walking the pavement on the "walk" loop of its animator, gone for the rest of the scene
// once the player's bus hits it.
class Pedestrian : public engine::Component {
 public:
  void Start() override;
  void OnCollisionEnter(engine::GameObject& other) override;
};
