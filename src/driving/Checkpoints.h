#pragma once

#include "platform/scene/Component.h"

// A respawn checkpoint on the route: the first time the player's bus drives through, the level's
// reset point moves here, and the checkpoint goes.
class Checkpoints : public engine::Component {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;
};
