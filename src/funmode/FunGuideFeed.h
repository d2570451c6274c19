#pragma once

#include "driving/guide/GuideFeed.h"
#include "platform/scene/Component.h"

// The fun scene's goal while a short level runs: the ring or gift box shown next (the run's
// pick-ups show one at a time, and a touched one hides), or a stunt level's red target. Free
// driving between levels has no goal.
class FunGuideFeed : public engine::Component, public GuideFeed {
 public:
  const engine::GameObject* GuidedBus() const override;
  const engine::GameObject* NextGoal() const override;
};
